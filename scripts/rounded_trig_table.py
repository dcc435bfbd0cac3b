#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints the constants of functions/rounded_trig.cpp's double-double sine: pi/2 in three
doubles, 2/pi, and the rows of kAngles, sin and cos of k/128 for k = -101..101, each as a
double-double {head, tail}: the double nearest to the value, then the double nearest to the
rest. Needs mpmath (Debian: python3-mpmath); the arithmetic carries 400 bits."""
import mpmath

mpmath.mp.prec = 400


def split(value):
    """The nearest double and the nearest double to what is left."""
    head = float(value)
    tail = float(value - mpmath.mpf(head))
    return head, tail


def hexfloat(x):
    return float.hex(x) if x != 0 else "0.0"


half_pi = mpmath.pi / 2
c1 = float(half_pi)
c2 = float(half_pi - c1)
c3 = float(half_pi - c1 - c2)
print("pi/2 pieces:", hexfloat(c1), hexfloat(c2), hexfloat(c3))
print("remainder:", mpmath.nstr(half_pi - c1 - c2 - c3, 5))
print("2/pi:", hexfloat(float(2 / mpmath.pi)))
for k in range(-101, 102):
    a = mpmath.mpf(k) / 128
    sh, sl = split(mpmath.sin(a))
    ch, cl = split(mpmath.cos(a))
    print("    {%s, %s, %s, %s}," % (hexfloat(sh), hexfloat(sl), hexfloat(ch), hexfloat(cl)))
