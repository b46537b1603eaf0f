#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Sends COUNT datagrams of random bytes (seeded) to a port on the loopback
address, a few milliseconds apart: what a game's host must shrug off.
   stray_datagrams.py PORT COUNT"""
import random
import socket
import sys
import time

port, count = int(sys.argv[1]), int(sys.argv[2])
rng = random.Random(1)
with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
    for _ in range(count):
        size = rng.randint(0, 1400)
        s.sendto(bytes(rng.getrandbits(8) for _ in range(size)), ("127.0.0.1", port))
        time.sleep(0.002)
