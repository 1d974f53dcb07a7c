"""The screen of the X display the benchmarks run on ($DISPLAY), read through libX11 itself: a
read costs one round trip to the X server, where starting a screen-grabbing program for each
read would cost far more than what is measured."""

import ctypes
import sys
import zlib

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, up to the length of a line of its data."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class Screen:
    def __init__(self, script):
        """Opens the display; ends the benchmark, named by its script, where it cannot."""
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit(f"{script}: cannot open the private X display")
        self.root = x11.XDefaultRootWindow(self.display)

    def _image(self, x, y, width, height):
        return x11.XGetImage(self.display, self.root, x, y, width, height, ALL_PLANES, Z_PIXMAP)

    def pixel(self, x, y):
        """The colour of the screen's pixel, as 0xRRGGBB."""
        image = self._image(x, y, 1, 1)
        colour = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        x11.XDestroyImage(image)
        return colour

    def checksum(self, x, y, width, height):
        """A checksum of the pixels of the given rectangle of the screen."""
        image = self._image(x, y, width, height)
        fields = ctypes.cast(image, ctypes.POINTER(XImage)).contents
        data = ctypes.string_at(fields.data, fields.bytes_per_line * height)
        x11.XDestroyImage(image)
        return zlib.crc32(data)

    def flush(self):
        """Sends what was asked of the X server so far."""
        x11.XFlush(self.display)
