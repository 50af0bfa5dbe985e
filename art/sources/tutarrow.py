"""The tutorial's pointing arrow: one plain bitmap that the game scales by 0.8 and turns about
its top-left corner, for two lessons:

- 1-1, turned 45 degrees with the corner at (W/2 + 270, H/2 - 20): it points at the one square
  that level takes pieces on, (5, 3) of its 9 x 5 grid (centred on the screen, cells 150 wide),
  whose centre is 120 left of and 170 below the corner.
- 1-9, turned -90 degrees with the corner at (W/2 - 700, H - 80): it points left along the foot
  of the screen at the fast-forward button, whose icon stands at (band left + 90, H - 84).

So in the picture the arrow points up, lying on the line that runs through the marked square
once turned for 1-1, and through the button's icon once turned for 1-9. The button's distance
from the corner follows the window's width; the line is aimed at it for the start-up window
(1024 x 640) and passes within 15 units of the icon's middle at every window shape from 5 : 4
to the widest. The arrow's tip stops 45 units (at the game's scale) short of the square's
centre, so on 1-9 it stands clear of the button, to its right."""
import math

from lib.svgkit import GOLD, HILITE, OUTLINE, Doc, Image, poly, rotate_pts, shade

SCALE = 0.8                  # the game's scale for the arrow
SQUARE = (-120, 170)         # 1-1: the marked square's centre from the corner, turned 45 degrees
START_W, H = 1024 / 640 * 1536, 1536
BUTTON = (90 - (START_W / 2 - 700), (H - 84) - (H - 80))   # 1-9, turned -90 degrees
GAP = 45 / SCALE             # from the tip to the square's centre
LENGTH, HEAD, SHAFT, WIDTH = 186, 62, 15, 38   # tip to tail; head length; half widths
W, HEIGHT = 100, 550


def unturn(point, degrees):
    """A point given from the corner on the screen, back in the picture's own units."""
    (x, y), = rotate_pts([(point[0] / SCALE, point[1] / SCALE)], -degrees)
    return x, y


def images(scale):
    square, button = unturn(SQUARE, 45), unturn(BUTTON, -90)
    ux, uy = button[0] - square[0], button[1] - square[1]
    tilt = math.degrees(math.atan2(ux, -uy))      # from straight up, clockwise
    norm = math.hypot(ux, uy)
    tip = (square[0] - ux / norm * GAP, square[1] - uy / norm * GAP)

    def laid(pts):
        """Points of the arrow drawn tip up at (0, 0), turned and moved onto its line."""
        return [(x + tip[0], y + tip[1]) for x, y in rotate_pts(pts, tilt)]

    d = Doc(W, HEIGHT, W / 2.0, HEIGHT / 2.0, 1.0)   # origin at the top-left corner
    body = laid([(0, 0), (WIDTH, HEAD), (SHAFT, HEAD), (SHAFT, LENGTH), (-SHAFT, LENGTH), (-SHAFT, HEAD),
                 (-WIDTH, HEAD)])
    d.path(poly([(x + 3, y + 4) for x, y in body]), fill=OUTLINE, opacity=0.35, stroke=OUTLINE, sw=7)
    d.path(poly(body), fill=d.linear([(0, shade(GOLD, 0.15)), (1, shade(GOLD, -0.12))], x2=1, y2=0),
           stroke=OUTLINE, sw=7)
    d.path(poly(laid([(-7, LENGTH - 10), (-7, HEAD + 8), (-26, HEAD + 8)]), close=False), stroke=HILITE, sw=5,
           opacity=0.6)
    return [Image("tut_action_level1Arrow", d, trim=False)]
