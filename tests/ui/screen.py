"""Pictures for the window tests: the virtual X server's screen and PNG files, as RGB565.

The program draws 16-bit pixels; comparing in RGB565 keeps the checks independent of how
those pixels were widened to the server's 24-bit colour.
"""

import hashlib
import mmap
import struct
import zlib

WIDTH, HEIGHT = 320, 240


def rgb565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3


class Picture:
    """A 320 x 240 (or smaller) picture of RGB565 values, row by row."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def region(self, x, y, w, h):
        return Picture(w, h, [v for row in range(y, y + h)
                              for v in self.pixels[row * self.width + x:row * self.width + x + w]])

    def count(self, colour):
        """Pixels of the colour, given as (r, g, b)."""
        return self.pixels.count(rgb565(*colour))

    def colours(self):
        return set(self.pixels)

    def digest(self):
        return hashlib.md5(struct.pack(f"<{len(self.pixels)}H", *self.pixels)).hexdigest()

    def differing(self, other):
        return sum(1 for a, b in zip(self.pixels, other.pixels) if a != b)

    def save_png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for v in self.pixels[y * self.width:(y + 1) * self.width]:
                rows += bytes(((v >> 11) << 3, (v >> 5 & 63) << 2, (v & 31) << 3))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            out.write(chunk(b"IEND", b""))


class Screen:
    """The frame buffer file of Xvfb -fbdir (XWD format), mapped so every read is live."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.map = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self.map[:100])
        header_size, width, height, bits, stride, ncolours = (
            fields[0], fields[4], fields[5], fields[11], fields[12], fields[19])
        if (width, height, bits) != (WIDTH, HEIGHT, 32):
            raise RuntimeError(f"screen is {width} x {height} x {bits}, not {WIDTH} x {HEIGHT} x 32")
        self.offset, self.stride = header_size + 12 * ncolours, stride

    def raw(self, x, y):
        """(r, g, b) of one pixel, read straight from the server (blue, green, red, pad)."""
        i = self.offset + y * self.stride + 4 * x
        b, g, r = self.map[i:i + 3]
        return r, g, b

    def grab(self):
        data = self.map[self.offset:self.offset + HEIGHT * self.stride]
        pixels = []
        for y in range(HEIGHT):
            row = data[y * self.stride:y * self.stride + 4 * WIDTH]
            pixels += [rgb565(row[i + 2], row[i + 1], row[i]) for i in range(0, 4 * WIDTH, 4)]
        return Picture(WIDTH, HEIGHT, pixels)


def read_png(path):
    """An 8-bit RGB or RGBA PNG without interlace, as a Picture."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour_type}, interlace {interlace}")
    bpp = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    previous, pixels = bytearray(stride), []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels += [rgb565(line[i], line[i + 1], line[i + 2]) for i in range(0, stride, bpp)]
        previous = line
    return Picture(width, height, pixels)


def png_header(path):
    """Width, height, bit depth and colour type from a PNG file's header."""
    with open(path, "rb") as f:
        data = f.read(26)
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">IIBB", data[16:26])
