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
    """The leading fields of Xlib's XImage, up to the masks of its colours."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


LSB_FIRST = 0


class Picture:
    """The pixels of a rectangle of the screen as one read gave them."""

    def __init__(self, image, height):
        fields = ctypes.cast(image, ctypes.POINTER(XImage)).contents
        self.width, self.height = fields.width, height
        self.data = ctypes.string_at(fields.data, fields.bytes_per_line * height)
        self._line = fields.bytes_per_line
        self._layout = (fields.bits_per_pixel, fields.byte_order, fields.red_mask,
                        fields.green_mask, fields.blue_mask)

    @property
    def checksum(self):
        return zlib.crc32(self.data)

    def ppm(self):
        """The picture as a binary PPM file's bytes. The screens of the benchmarks' X servers
        (24-bit colour) hold a pixel in four bytes, blue first."""
        if self._layout != (32, LSB_FIRST, 0xFF0000, 0x00FF00, 0x0000FF):
            sys.exit(f"x11_screen: pixels laid out as {self._layout} cannot be read")
        rgb = bytearray()
        for row in range(self.height):
            line = self.data[row * self._line:row * self._line + 4 * self.width]
            pixels = bytearray(3 * self.width)
            pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
            rgb += pixels
        return b"P6 %d %d 255\n" % (self.width, self.height) + bytes(rgb)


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

    def picture(self, x, y, width, height):
        """The pixels of the given rectangle of the screen."""
        image = self._image(x, y, width, height)
        picture = Picture(image, height)
        x11.XDestroyImage(image)
        return picture

    def checksum(self, x, y, width, height):
        """A checksum of the pixels of the given rectangle of the screen."""
        return self.picture(x, y, width, height).checksum

    def flush(self):
        """Sends what was asked of the X server so far."""
        x11.XFlush(self.display)
