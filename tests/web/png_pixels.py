"""The pixels of a picture file (a screenshot's PNG), read through ImageMagick."""
import subprocess


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self._rgb = width, height, rgb

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self._rgb[at:at + 3])

    def count(self, colour, box=None):
        """How many pixels of the box (left, top, right, bottom; right and bottom excluded) have
        the colour."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        wanted = bytes(colour)
        found = 0
        for y in range(top, bottom):
            row = self._rgb[3 * (y * self.width + left):3 * (y * self.width + right)]
            found += sum(row[i:i + 3] == wanted for i in range(0, len(row), 3))
        return found

    def rows(self, box):
        left, top, right, bottom = box
        return [self._rgb[3 * (y * self.width + left):3 * (y * self.width + right)]
                for y in range(top, bottom)]

    def same_as(self, other, box):
        return self.rows(box) == other.rows(box)

    def differing(self, other, box, left_out=None):
        """The pixels of the box that differ from the other picture's at the same place, but
        where the picture left out (of the box's size) is black. Their count, and the first."""
        count, first = 0, None
        mine, theirs = self.rows(box), other.rows(box)
        skip = left_out.rows((0, 0) + (box[2] - box[0], box[3] - box[1])) if left_out else None
        for y, (a, b) in enumerate(zip(mine, theirs)):
            if a == b:
                continue
            for x in range(0, len(a), 3):
                if a[x:x + 3] != b[x:x + 3] and not (skip and skip[y][x:x + 3] == b"\0\0\0"):
                    count += 1
                    first = first or (box[0] + x // 3, box[1] + y)
        return count, first


def read(path):
    with open(path, "rb") as file:
        return decode(file.read())


def decode(data):
    size = subprocess.run(["convert", "png:-", "-format", "%w %h", "info:"], input=data,
                          capture_output=True, check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    rgb = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=data,
                         capture_output=True, check=True).stdout
    return Picture(width, height, rgb)
