/*
 * Paints full-screen backgrounds from a recipe: a room interior, an outdoor landscape or a plain
 * wash, then Overlay adds vignette, band, lock, panel and text on top. Paint chooses the place and
 * always calls Overlay last, so overlays sit above every scene. All randomness comes from Dice
 * seeded by the recipe's "seed", so the same recipe always draws the same picture. The order of
 * dice calls is part of the output: adding a draw anywhere shifts every later random choice. Many
 * positions are fixed numbers around a centre of 400, 300 (the vignette, the default title_x, the
 * floorboards' vanishing point).
 */
#include "ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// A tiny seeded generator with the same sequence everywhere (the standard
// distributions are not specified bit for bit).
class Dice {
public:
    // The seed is scaled and offset by one, so seed 0 still starts from a non-zero state.
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // Three shift-and-xor steps update the state. The low 24 bits over 2^24 give a value in [0,
    // 1): 0x800000 gives 0.5.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    // Example: Range(46, 84) with Next() = 0.5 gives 65.
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    uint32_t state_;
};

// top, middle and horizon are PaintSky's three gradient stops; light colours the sun or moon and
// its halo.
struct Sky {
    Colour top, middle, horizon, light;
    // Where the sun or moon stands, and whether it is the moon.
    double lightX, lightY;
    bool moon;
};

// Any time other than dawn, dusk or night gets the day sky. The dawn and dusk suns stand low (y
// 330 and 340), while the night moon and the day sun stand high at y 110.
Sky SkyFor(const std::string& time, const Palette& p) {
    if (time == "dawn")
        return {p["blush"].Mix(p["dusk"], 0.35),
                p["blush"],
                p["cream"],
                p["marigold"],
                560,
                330,
                false};
    if (time == "dusk")
        return {p["dusk"], p["rose"].Mix(p["apricot"], 0.4), p["marigold"], p["marigold"], 250, 340,
                false};
    if (time == "night")
        return {p["night"].Darker(0.3), p["night"], p["dusk"], p["cream"], 620, 110, true};
    return {p["sky"].Darker(0.12), p["sky"], p["cream"], p["white"], 640, 110, false};
}

void PaintSky(const Canvas& c, const Sky& sky, double x, double y, double w, double h) {
    // The gradient runs only from y to y + h, so the horizon colour lands at the bottom of the
    // given box, not of the canvas.
    c.Linear(0, y, 0, y + h, {{0, sky.top}, {0.6, sky.middle}, {1, sky.horizon}});
    cairo_rectangle(c.Cr(), x, y, w, h);
    cairo_fill(c.Cr());
}

// The halo's radius is 4.5 times the disc's: at scale 1 the disc has radius 34 and the halo 153.
// The halo is a cairo_paint, so it covers the whole canvas unless the caller has clipped.
void PaintLight(const Canvas& c, const Sky& sky, double scale) {
    const double r = 34 * scale;
    c.Radial(sky.lightX, sky.lightY, r * 4.5, sky.light.WithAlpha(0.55), sky.light.WithAlpha(0));
    cairo_paint(c.Cr());
    // The sun's disc is drawn 40% lighter than its halo colour; the moon uses the plain light
    // colour.
    c.Source(sky.moon ? sky.light : sky.light.Lighter(0.4));
    c.Ellipse(sky.lightX, sky.lightY, r, r);
    cairo_fill(c.Cr());
    if (sky.moon) {
        // A crescent: the sky's own colour bites into the disc.
        c.Source(sky.middle);
        c.Ellipse(sky.lightX + r * 0.45, sky.lightY - r * 0.2, r * 0.9, r * 0.9);
        cairo_fill(c.Cr());
    }
}

// Three ellipses, offset left and up, are filled together in one cairo_fill.
void PaintCloud(const Canvas& c, double x, double y, double size, const Colour& colour) {
    c.Source(colour);
    c.Ellipse(x, y, size * 1.6, size * 0.55);
    c.Ellipse(x - size * 0.6, y - size * 0.2, size * 0.7, size * 0.5);
    c.Ellipse(x + size * 0.3, y - size * 0.45, size * 0.8, size * 0.65);
    cairo_fill(c.Cr());
}

// Each star takes three dice values, so every call advances the dice by 180.
void PaintStars(const Canvas& c, Dice& dice, double bottom) {
    for (int i = 0; i < 60; ++i) {
        const double x = dice.Range(0, c.Width()), y = dice.Range(0, bottom);
        c.Source({1, 0.97, 0.88, dice.Range(0.3, 0.9)});
        c.Ellipse(x, y, 1.2, 1.2);
        cairo_fill(c.Cr());
    }
}

// A band of rolling hills whose top is a sum of slow waves.
void PaintHills(const Canvas& c, Dice& dice, double baseY, double amplitude, const Colour& top,
                const Colour& bottom) {
    // Each call takes four dice values before drawing, even where the hills end up clipped away.
    const double phase1 = dice.Range(0, 6.28), phase2 = dice.Range(0, 6.28);
    const double f1 = dice.Range(0.004, 0.008), f2 = dice.Range(0.012, 0.02);
    cairo_t* cr = c.Cr();
    cairo_move_to(cr, 0, c.Height());
    // The crest is sampled every 8 pixels. The wave weights 0.6 and 0.4 add up to 1, so the crest
    // stays within baseY ± amplitude.
    for (int x = 0; x <= c.Width(); x += 8)
        cairo_line_to(cr, x,
                      baseY - amplitude * (0.6 * std::sin(x * f1 + phase1) +
                                           0.4 * std::sin(x * f2 + phase2)));
    cairo_line_to(cr, c.Width(), c.Height());
    cairo_close_path(cr);
    // The gradient starts at the highest possible crest and ends 120 below the base line.
    c.Linear(0, baseY - amplitude, 0, baseY + 120, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// At scale 1 the trunk is 70 high and the main crown is centred 113 above the ground. The two
// darker side crowns are drawn first so the lit one overlaps them.
void PaintTree(const Canvas& c, const Palette& p, double x, double groundY, double scale,
               const Colour& leaves, bool lit) {
    cairo_t* cr = c.Cr();
    // Shadow on the grass, trunk, then three overlapping crowns lit from above.
    c.Source(p["shadow"].WithAlpha(0.18));
    c.Ellipse(x + 10 * scale, groundY, 46 * scale, 9 * scale);
    cairo_fill(cr);
    c.Linear(x - 8 * scale, 0, x + 8 * scale, 0, {{0, p["walnut"]}, {1, p["walnut"].Darker(0.3)}});
    cairo_rectangle(cr, x - 7 * scale, groundY - 70 * scale, 14 * scale, 70 * scale);
    cairo_fill(cr);
    const double cy = groundY - 105 * scale;
    c.Source(leaves.Darker(0.25));
    c.Ellipse(x - 26 * scale, cy + 12 * scale, 34 * scale, 30 * scale);
    c.Ellipse(x + 28 * scale, cy + 10 * scale, 32 * scale, 30 * scale);
    cairo_fill(cr);
    c.Radial(x - 12 * scale, cy - 22 * scale, 70 * scale, leaves.Lighter(lit ? 0.25 : 0.05),
             leaves.Darker(0.1));
    c.Ellipse(x, cy - 8 * scale, 44 * scale, 42 * scale);
    cairo_fill(cr);
}

// Houses are laid left to right, each 46 to 84 wide with a gap of 4 to 30. The loop stops after
// count houses or once the next one would start past the right edge.
void PaintHouses(const Canvas& c, Dice& dice, int count, double horizon, const Colour& wall,
                 const Colour& roof, bool windowsLit, const Colour& glow) {
    cairo_t* cr = c.Cr();
    double x = dice.Range(-20, 40);
    for (int i = 0; i < count && x < c.Width(); ++i) {
        const double w = dice.Range(46, 84), h = dice.Range(40, 80);
        c.Source(wall.Mix(roof, dice.Range(0, 0.3)));
        // The extra 2 pixels of height sink the wall into the ground line.
        cairo_rectangle(cr, x, horizon - h, w, h + 2);
        cairo_fill(cr);
        c.Source(roof);
        cairo_move_to(cr, x - 5, horizon - h);
        // The roof's peak rises 0.42 of the house width above the eaves.
        cairo_line_to(cr, x + w / 2, horizon - h - w * 0.42);
        cairo_line_to(cr, x + w + 5, horizon - h);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (double wy = horizon - h + 10; wy < horizon - 14; wy += 20)
            for (double wx = x + 8; wx < x + w - 12; wx += 18) {
                // Short-circuiting means the dice is consulted only when windows are lit; each lit
                // window glows with chance 0.6.
                c.Source(windowsLit && dice.Next() < 0.6 ? glow : wall.Darker(0.35));
                cairo_rectangle(cr, wx, wy, 8, 10);
                cairo_fill(cr);
            }
        x += w + dice.Range(4, 30);
    }
}

// All sizes scale with s. The legs go first, then the three backrest slats, then the seat across
// the legs.
void PaintBench(const Canvas& c, const Palette& p, double x, double y, double s) {
    cairo_t* cr = c.Cr();
    c.Source(p["shadow"].WithAlpha(0.2));
    c.Ellipse(x + 55 * s, y + 4 * s, 64 * s, 8 * s);
    cairo_fill(cr);
    c.Source(p["ink"]);
    for (double lx : {8.0, 100.0}) {
        cairo_rectangle(cr, x + lx * s, y - 30 * s, 6 * s, 32 * s);
        cairo_fill(cr);
    }
    for (int slat = 0; slat < 3; ++slat) {
        c.Source(p["terracotta"].Darker(slat * 0.08));
        cairo_rectangle(cr, x, y - (58 - slat * 11) * s, 114 * s, 8 * s);
        cairo_fill(cr);
    }
    c.Source(p["terracotta"].Lighter(0.1));
    cairo_rectangle(cr, x - 4 * s, y - 30 * s, 122 * s, 8 * s);
    cairo_fill(cr);
}

// The furniture words Room accepts; Room's error message repeats them.
const std::vector<std::string> kFurniture = {"window",  "shelf",    "frames", "plant",     "sofa",
                                             "rug",     "lamp",     "easel",  "bookcases", "stair",
                                             "gallery", "pedestal", "bench"};

// Rows of book spines filling a shelf board from x0 to x1 standing on y.
void PaintBooks(const Canvas& c, const Palette& p, Dice& dice, double x0, double x1, double y,
                double tallest) {
    const char* names[] = {"rose", "teal", "honey", "plum", "sage", "terracotta", "dusk", "rust"};
    for (double bx = x0; bx < x1 - 6;) {
        const double bw = dice.Range(6, 13), bh = tallest * dice.Range(0.72, 1.0);
        // dice.Next() * 8 lies in [0, 8), so the index is always 0 to 7.
        const Colour spine = p[names[static_cast<int>(dice.Next() * 8)]];
        c.Source(spine);
        cairo_rectangle(c.Cr(), bx, y - bh, std::min(bw, x1 - bx), bh);
        cairo_fill(c.Cr());
        c.Source(spine.Lighter(0.3).WithAlpha(0.6));
        cairo_rectangle(c.Cr(), bx + 1, y - bh + 4, std::min(bw, x1 - bx) - 2, 2);
        cairo_fill(c.Cr());
        // Now and then a gap or a book leaning on its neighbour.
        bx += bw + (dice.Next() < 0.08 ? dice.Range(8, 20) : 1);
    }
}

// Bookcases from the floor to the ceiling along the whole back wall, with
// a rolling ladder: a library's reading room.
void PaintBookcases(const Canvas& c, const Palette& p, Dice& dice, double floorY, bool dark) {
    cairo_t* cr = c.Cr();
    const Colour wood = p["walnut"].Darker(dark ? 0.3 : 0.05);
    for (double x = 0; x < c.Width(); x += 160) {
        c.Source(wood.Darker(0.35));
        cairo_rectangle(cr, x, 0, 160, floorY);
        cairo_fill(cr);
        for (double shelf = 70; shelf < floorY - 10; shelf += 62) {
            // Books are drawn before their board, so the board hides their feet.
            PaintBooks(c, p, dice, x + 12, x + 148, shelf, 50);
            c.Source(wood);
            cairo_rectangle(cr, x + 6, shelf, 148, 8);
            cairo_fill(cr);
        }
        c.Source(wood.Lighter(0.08));
        cairo_rectangle(cr, x, 0, 10, floorY);
        cairo_rectangle(cr, x + 150, 0, 10, floorY);
        cairo_fill(cr);
    }
    // Crown moulding and the ladder's rail.
    c.Source(wood.Lighter(0.15));
    cairo_rectangle(cr, 0, 0, c.Width(), 16);
    cairo_fill(cr);
    c.Source(p["honey"].Darker(0.25));
    cairo_rectangle(cr, 0, 34, c.Width(), 4);
    cairo_fill(cr);
    // The ladder's two rails lean from the rail at y 36 to 40 below the floor; the rungs join them
    // at the same fractions t of that height.
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 170, 36);
    cairo_line_to(cr, 130, floorY + 40);
    cairo_move_to(cr, 222, 36);
    cairo_line_to(cr, 196, floorY + 40);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    for (double t = 0.08; t < 1; t += 0.09) {
        cairo_move_to(cr, 170 - 40 * t, 36 + (floorY + 4) * t);
        cairo_line_to(cr, 222 - 26 * t, 36 + (floorY + 4) * t);
    }
    cairo_stroke(cr);
}

// A spiral stair winding round a pole up to a balcony that runs along the
// top of the shelves.
void PaintStair(const Canvas& c, const Palette& p, double floorY, bool dark) {
    cairo_t* cr = c.Cr();
    const double cx = 700, top = 120;
    const Colour iron = p["ink"].Lighter(dark ? 0 : 0.1);
    // The balcony: a floor edge and railing across the room.
    c.Source(p["walnut"].Darker(0.2));
    cairo_rectangle(cr, 0, top, c.Width(), 14);
    cairo_fill(cr);
    c.Source(iron);
    cairo_rectangle(cr, 0, top - 40, c.Width(), 4);
    cairo_fill(cr);
    for (double x = 8; x < c.Width(); x += 22) {
        cairo_rectangle(cr, x, top - 40, 3, 40);
        cairo_fill(cr);
    }
    // Wedge steps round the pole, far ones first.
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / (steps - 1);
        // t = 0 gives floorY + 20 (450 for a floor at 430), and t = 1 gives the balcony at 120.
        const double y = floorY + 20 - t * (floorY + 20 - top);
        const double angle = t * 2.6 * M_PI;
        const double x = cx + std::cos(angle) * 62;
        const double front = std::sin(angle);
        // Steps on the back half of the turn (negative sine) are shaded darker.
        const Colour tread = p["oak"].Darker(front < 0 ? 0.35 : 0.05);
        c.Source(tread);
        cairo_move_to(cr, cx, y - 4);
        cairo_line_to(cr, x, y - 9);
        cairo_line_to(cr, x, y + 1);
        cairo_line_to(cr, cx, y + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        c.Source(iron);
        cairo_rectangle(cr, x - 1.5, y - 46, 3, 38);
        cairo_fill(cr);
    }
    // The handrail follows the outer ends of the steps.
    cairo_set_line_width(cr, 4);
    c.Source(iron);
    // The handrail samples the same helix at 121 points, 46 pixels above the treads, so it meets
    // the tops of the balusters.
    for (int i = 0; i <= 120; ++i) {
        const double t = i / 120.0;
        const double y = floorY + 20 - t * (floorY + 20 - top) - 46;
        const double x = cx + std::cos(t * 2.6 * M_PI) * 62;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // The pole is drawn last, so it stands in front of every step and the rail.
    c.Linear(cx - 6, 0, cx + 6, 0, {{0, iron.Lighter(0.3)}, {1, iron}});
    cairo_rectangle(cr, cx - 5, top - 50, 10, floorY + 70 - top);
    cairo_fill(cr);
}

// A museum's hall: framed paintings hung in a row under picture lights,
// an archway into the next hall with more of them, a rope on posts.
void PaintGallery(const Canvas& c, const Palette& p, Dice& dice, double floorY, bool dark) {
    cairo_t* cr = c.Cr();
    const char* grounds[] = {"sky", "blush", "sage", "marigold", "mist", "peach", "dusk"};
    const char* figures[] = {"moss", "plum", "rose", "teal", "rust", "honey", "forest"};
    // The archway in the middle of the wall, the next hall seen through it.
    const double ax = 330, aw = 140, atop = 150;
    c.Source(p["cream"].Darker(dark ? 0.5 : 0.25));
    cairo_move_to(cr, ax, floorY);
    cairo_line_to(cr, ax, atop + aw / 2);
    cairo_arc(cr, ax + aw / 2, atop + aw / 2, aw / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, ax + aw, floorY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Three small paintings in the next hall use grounds 3, 4 and 5, clear of the hall's own first
    // choices.
    for (int i = 0; i < 3; ++i) {
        c.Source(p["honey"].Darker(0.3));
        cairo_rectangle(cr, ax + 14 + i * 42, 250, 30, 38);
        cairo_fill(cr);
        c.Source(p[grounds[(i + 3) % 7]]);
        cairo_rectangle(cr, ax + 18 + i * 42, 254, 22, 30);
        cairo_fill(cr);
    }
    // Paintings either side of the arch, each under its lamp.
    const double spots[][4] = {
        {30, 150, 120, 150}, {175, 180, 120, 100}, {500, 140, 150, 170}, {675, 190, 100, 90}};
    int n = 0;
    for (const auto& f : spots) {
        // Picture lights glow only in daylight; the glow is painted over the whole canvas before
        // the painting itself.
        if (!dark) {
            c.Radial(f[0] + f[2] / 2, f[1] - 10, f[3] * 1.3, p["white"].WithAlpha(0.35),
                     p["white"].WithAlpha(0));
            cairo_paint(cr);
        }
        c.Source(p["shadow"].WithAlpha(0.3));
        cairo_rectangle(cr, f[0] + 5, f[1] + 6, f[2], f[3]);
        cairo_fill(cr);
        c.Linear(f[0], f[1], f[0] + f[2], f[1] + f[3],
                 {{0, p["honey"]}, {0.5, p["marigold"]}, {1, p["honey"].Darker(0.3)}});
        cairo_rectangle(cr, f[0], f[1], f[2], f[3]);
        cairo_fill(cr);
        c.Linear(0, f[1], 0, f[1] + f[3],
                 {{0, p[grounds[n % 7]]}, {1, p[grounds[(n + 2) % 7]].Darker(0.1)}});
        cairo_rectangle(cr, f[0] + 9, f[1] + 9, f[2] - 18, f[3] - 18);
        cairo_fill(cr);
        // A few shapes: a hill, a sun, a figure.
        c.Source(p[figures[n % 7]]);
        c.Ellipse(f[0] + f[2] * dice.Range(0.3, 0.7), f[1] + f[3] - 14, f[2] * 0.38, f[3] * 0.18);
        cairo_fill(cr);
        c.Source(p[figures[(n + 3) % 7]]);
        c.Ellipse(f[0] + f[2] * dice.Range(0.25, 0.75), f[1] + f[3] * 0.38, 10, 10);
        cairo_fill(cr);
        // The small label beside it and the lamp above it.
        c.Source(p["white"].Darker(0.1));
        cairo_rectangle(cr, f[0] + f[2] + 8, f[1] + f[3] * 0.6, 14, 10);
        cairo_fill(cr);
        c.Source(p["ink"]);
        cairo_rectangle(cr, f[0] + f[2] / 2 - 16, f[1] - 18, 32, 6);
        cairo_fill(cr);
        ++n;
    }
    // A rope on brass posts keeps visitors back.
    c.Source(p["honey"].Darker(0.2));
    // Posts stand at x 40, 290, 510 and 760; each rope spans a pair and sags through control
    // points 30 below its ends.
    for (double x : {40.0, 290.0, 510.0, 760.0}) {
        cairo_rectangle(cr, x - 4, floorY + 8, 8, 60);
        cairo_fill(cr);
        c.Ellipse(x, floorY + 8, 8, 6);
        cairo_fill(cr);
    }
    c.Source(p["rust"]);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 40, floorY + 14);
    cairo_curve_to(cr, 120, floorY + 44, 210, floorY + 44, 290, floorY + 14);
    cairo_move_to(cr, 510, floorY + 14);
    cairo_curve_to(cr, 590, floorY + 44, 680, floorY + 44, 760, floorY + 14);
    cairo_stroke(cr);
}

// A white plinth with a round stone figure on it.
void PaintPedestal(const Canvas& c, const Palette& p, double x, double floorY) {
    cairo_t* cr = c.Cr();
    c.Source(p["shadow"].WithAlpha(0.25));
    c.Ellipse(x + 10, floorY + 92, 50, 8);
    cairo_fill(cr);
    // The plinth is 72 wide and 110 high from 20 above the floor line; the figure's body and head
    // are filled with one radial gradient.
    c.Linear(x - 36, 0, x + 36, 0, {{0, p["white"]}, {1, p["mist"].Darker(0.15)}});
    cairo_rectangle(cr, x - 36, floorY - 20, 72, 110);
    cairo_fill(cr);
    c.Radial(x - 10, floorY - 70, 60, p["mist"].Lighter(0.2), p["dusk"].Mix(p["mist"], 0.5));
    c.Ellipse(x, floorY - 58, 30, 38);
    c.Ellipse(x, floorY - 110, 16, 18);
    cairo_fill(cr);
}

// A rectangle of "x y w h" from a recipe field.
bool ReadBox(const std::string& text, double& x, double& y, double& w, double& h) {
    std::istringstream in(text);
    return static_cast<bool>(in >> x >> y >> w >> h) && w > 0 && h > 0;
}

// A padlock centred on (x, y), about size high.
void PaintPadlock(const Canvas& c, const Palette& p, double x, double y, double size) {
    cairo_t* cr = c.Cr();
    c.Source(p["honey"].Darker(0.1));
    cairo_set_line_width(cr, size * 0.12);
    cairo_arc(cr, x, y - size * 0.12, size * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + size * 0.26, y + size * 0.05);
    cairo_move_to(cr, x - size * 0.26, y + size * 0.05);
    cairo_line_to(cr, x - size * 0.26, y - size * 0.12);
    cairo_stroke(cr);
    c.Linear(0, y, 0, y + size * 0.5, {{0, p["marigold"]}, {1, p["honey"].Darker(0.25)}});
    c.RoundedRect(x - size * 0.4, y, size * 0.8, size * 0.55, size * 0.08);
    cairo_fill(cr);
    c.Source(p["ink"]);
    c.Ellipse(x, y + size * 0.22, size * 0.07, size * 0.07);
    cairo_fill(cr);
    cairo_rectangle(cr, x - size * 0.025, y + size * 0.22, size * 0.05, size * 0.17);
    cairo_fill(cr);
}

} // namespace

// Unknown places fail in Choice, so the final else is always "plain". Overlay runs after every
// place.
void ScenePainter::Paint(const Recipe& recipe, Canvas& canvas) const {
    const std::string place = recipe.Choice("place", "room", {"room", "outdoor", "plain"});
    if (place == "room")
        Room(recipe, canvas);
    else if (place == "outdoor")
        Outdoor(recipe, canvas);
    else
        Plain(recipe, canvas);
    Overlay(recipe, canvas);
}

// Drawing order decides what stands in front: wall, floor, then bookcases, stair and gallery as
// backdrops, then the other pieces. The order of words in "furniture" does not matter, and a
// repeated word draws once.
void ScenePainter::Room(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string time = recipe.Choice("time", "day", {"dawn", "day", "dusk", "night"});
    // Evening light dims and cools the room's own colours.
    const double dim = time == "dusk" ? 0.22 : time == "night" ? 0.45 : 0;
    const Colour wall = recipe.Hue("wall", "peach").Mix(p["dusk"], dim);
    const Colour floor = recipe.Hue("floor", "oak").Mix(p["dusk"], dim);
    const Colour accent = recipe.Hue("accent", "teal");
    const std::vector<std::string> furniture = recipe.Words("furniture");
    Dice dice(static_cast<uint32_t>(recipe.Int("seed", 1, 0, 1000000)));
    const auto has = [&](const char* thing) {
        return std::find(furniture.begin(), furniture.end(), thing) != furniture.end();
    };
    // Every word is checked before anything is drawn, so a bad word fails without a half-painted
    // picture.
    for (const auto& thing : furniture)
        if (std::find(kFurniture.begin(), kFurniture.end(), thing) == kFurniture.end())
            recipe.Fail("furniture", "unknown piece '" + thing +
                                         "' (window, shelf, frames, plant, sofa, rug, lamp, "
                                         "easel, bookcases, stair, gallery, pedestal, bench)");
    const bool dark = time == "dusk" || time == "night";
    const double floorY = 430;

    // Wall: lighter under the ceiling, a dado rail, a darker panel below it.
    c.Linear(0, 0, 0, floorY,
             {{0, wall.Lighter(0.18)}, {0.7, wall}, {1, wall.Darker(dark ? 0.35 : 0.15)}});
    cairo_rectangle(cr, 0, 0, c.Width(), floorY);
    cairo_fill(cr);
    c.Source(wall.Darker(0.12));
    // A darker panel runs from y 330 down to the floor, under a cream dado rail from y 324 to 332.
    cairo_rectangle(cr, 0, 330, c.Width(), floorY - 330);
    cairo_fill(cr);
    c.Source(p["cream"].Darker(0.05));
    cairo_rectangle(cr, 0, 324, c.Width(), 8);
    cairo_fill(cr);

    // Floorboards converge on a vanishing point above the floor's centre.
    c.Linear(0, floorY, 0, c.Height(), {{0, floor.Darker(0.2)}, {1, floor.Lighter(0.08)}});
    cairo_rectangle(cr, 0, floorY, c.Width(), c.Height() - floorY);
    cairo_fill(cr);
    c.Source(floor.Darker(0.35).WithAlpha(0.5));
    cairo_set_line_width(cr, 1.5);
    // Seventeen lines start 30 apart around x 400 at the floor line and spread 140 apart at the
    // bottom. The outer ones end off the canvas: for i = 8, x goes from 640 to 1520.
    for (int i = -8; i <= 8; ++i) {
        cairo_move_to(cr, 400 + i * 30, floorY);
        cairo_line_to(cr, 400 + i * 140, c.Height());
    }
    cairo_stroke(cr);
    // The skirting board covers the seam where the floorboards meet the wall.
    c.Source(p["walnut"].Darker(0.2));
    cairo_rectangle(cr, 0, floorY - 12, c.Width(), 14);
    cairo_fill(cr);

    const Sky sky = SkyFor(time, p);
    if (has("bookcases")) PaintBookcases(c, p, dice, floorY, dark);
    if (has("stair")) PaintStair(c, p, floorY, dark);
    if (has("gallery")) PaintGallery(c, p, dice, floorY, dark);
    if (has("window")) {
        const double wx = 80, wy = 80, ww = 230, wh = 220;
        // The clip keeps sky, stars, light, cloud and hills inside the pane; cairo_restore drops
        // it again before the frame is drawn.
        cairo_save(cr);
        cairo_rectangle(cr, wx, wy, ww, wh);
        cairo_clip(cr);
        PaintSky(c, sky, wx, wy, ww, wh);
        // Stars take 180 draws from the room's dice, but only at night.
        if (time == "night") PaintStars(c, dice, wy + wh);
        // A copy of the sky moves the sun or moon into the pane; the scene's own positions would
        // lie outside it.
        Sky framed = sky;
        framed.lightX = wx + ww * 0.7;
        framed.lightY = wy + 60;
        PaintLight(c, framed, 0.7);
        if (!dark) PaintCloud(c, wx + 70, wy + 80, 26, p["white"].WithAlpha(0.85));
        // A separate dice with a fixed seed makes the view's hills the same in every room and
        // leaves the room's dice untouched.
        Dice hills(7);
        PaintHills(c, hills, wy + wh - 40, 16, p["sage"].Mix(sky.horizon, 0.3), p["moss"]);
        cairo_restore(cr);
        // Frame, cross bars and sill.
        c.Source(p["cream"]);
        cairo_set_line_width(cr, 12);
        cairo_rectangle(cr, wx, wy, ww, wh);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, wx + ww / 2, wy);
        cairo_line_to(cr, wx + ww / 2, wy + wh);
        cairo_move_to(cr, wx, wy + wh / 2);
        cairo_line_to(cr, wx + ww, wy + wh / 2);
        cairo_stroke(cr);
        c.Source(p["cream"].Darker(0.15));
        cairo_rectangle(cr, wx - 16, wy + wh + 4, ww + 32, 12);
        cairo_fill(cr);
        // Curtains.
        for (double side : {wx - 34.0, wx + ww + 6}) {
            c.Linear(side, 0, side + 28, 0,
                     {{0, accent.Darker(0.25)}, {0.5, accent}, {1, accent.Darker(0.25)}});
            cairo_rectangle(cr, side, wy - 20, 28, wh + 60);
            cairo_fill(cr);
        }
        if (!dark) {
            // Daylight falling through the window onto the floor.
            cairo_move_to(cr, wx + 10, wy + wh);
            cairo_line_to(cr, wx + ww - 10, wy + wh);
            cairo_line_to(cr, wx + ww + 190, c.Height());
            cairo_line_to(cr, wx + 120, c.Height());
            cairo_close_path(cr);
            c.Linear(0, wy + wh, 0, c.Height(),
                     {{0, p["white"].WithAlpha(0.0)},
                      {0.4, p["white"].WithAlpha(0.22)},
                      {1, p["white"].WithAlpha(0.05)}});
            cairo_fill(cr);
        }
    }
    if (has("frames")) {
        // Two small paintings on the wall: the artist's own work.
        const double frames[2][4] = {{360, 120, 90, 70}, {370, 210, 70, 80}};
        for (int i = 0; i < 2; ++i) {
            const double* f = frames[i];
            c.Source(p["shadow"].WithAlpha(0.2));
            cairo_rectangle(cr, f[0] + 4, f[1] + 5, f[2], f[3]);
            cairo_fill(cr);
            c.Source(i == 0 ? p["honey"].Darker(0.2) : p["walnut"]);
            cairo_rectangle(cr, f[0], f[1], f[2], f[3]);
            cairo_fill(cr);
            c.Linear(0, f[1], 0, f[1] + f[3],
                     {{0, i == 0 ? p["sky"] : p["blush"]}, {1, i == 0 ? p["cream"] : p["plum"]}});
            cairo_rectangle(cr, f[0] + 6, f[1] + 6, f[2] - 12, f[3] - 12);
            cairo_fill(cr);
            c.Source(i == 0 ? p["moss"] : p["marigold"]);
            if (i == 0)
                c.Ellipse(f[0] + f[2] / 2, f[1] + f[3] - 6, f[2] / 2 - 6, 16);
            else
                c.Ellipse(f[0] + f[2] / 2, f[1] + f[3] / 2, 14, 14);
            cairo_fill(cr);
        }
    }
    if (has("shelf")) {
        // The books are 10 to 18 wide and 38 to 56 high, with 2 pixels between them, standing on
        // the board at y 150 from x 528 to about 740.
        const double sx = 520, sy = 150, sw = 220;
        for (double bx = sx + 8; bx < sx + sw - 20;) {
            const double bw = dice.Range(10, 18), bh = dice.Range(38, 56);
            const char* names[] = {"rose", "teal", "honey", "plum", "sage", "terracotta", "dusk"};
            // dice.Next() * 7 lies in [0, 7), so every index is valid for the seven names.
            c.Source(p[names[static_cast<int>(dice.Next() * 7)]]);
            cairo_rectangle(cr, bx, sy - bh, bw, bh);
            cairo_fill(cr);
            bx += bw + 2;
        }
        c.Source(p["walnut"]);
        cairo_rectangle(cr, sx, sy, sw, 10);
        cairo_fill(cr);
        c.Source(p["shadow"].WithAlpha(0.18));
        cairo_rectangle(cr, sx + 4, sy + 10, sw - 4, 8);
        cairo_fill(cr);
    }
    if (has("rug")) {
        c.Source(p["rust"]);
        c.Ellipse(400, 520, 230, 52);
        cairo_fill(cr);
        c.Source(p["marigold"].WithAlpha(0.8));
        cairo_set_line_width(cr, 4);
        c.Ellipse(400, 520, 200, 40);
        cairo_stroke(cr);
    }
    if (has("sofa")) {
        // The back is drawn first, then the wider seat over its lower part, then two cushions on
        // top.
        const double x = 330, y = 340, w = 200;
        c.Source(p["shadow"].WithAlpha(0.25));
        c.Ellipse(x + w / 2, y + 112, w / 2 + 20, 12);
        cairo_fill(cr);
        c.Linear(0, y, 0, y + 110, {{0, accent.Lighter(0.1)}, {1, accent.Darker(0.3)}});
        c.RoundedRect(x, y, w, 80, 18);
        cairo_fill(cr);
        c.Linear(0, y + 50, 0, y + 110, {{0, accent}, {1, accent.Darker(0.25)}});
        c.RoundedRect(x - 20, y + 50, w + 40, 58, 16);
        cairo_fill(cr);
        c.Source(p["marigold"]);
        c.RoundedRect(x + 20, y + 20, 44, 38, 10);
        cairo_fill(cr);
        c.Source(p["blush"]);
        c.RoundedRect(x + w - 66, y + 22, 44, 36, 10);
        cairo_fill(cr);
    }
    if (has("plant")) {
        const double x = 40, y = 560;
        for (int i = 0; i < 9; ++i) {
            // Nine leaves fan out from about -2.6 radians in steps of 0.17, each jittered by up to
            // 0.05. The extra π / 2 turns the ellipse, which is laid along -y, onto that angle.
            const double angle = -2.6 + i * 0.17 + dice.Range(-0.05, 0.05);
            const double len = dice.Range(70, 110);
            c.Source(i % 2 ? p["moss"] : p["sage"]);
            cairo_save(cr);
            cairo_translate(cr, x, y - 60);
            cairo_rotate(cr, angle + M_PI / 2);
            c.Ellipse(0, -len / 2, 10, len / 2);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // The pot is drawn after the leaves, so it hides their bases.
        c.Linear(x - 30, 0, x + 30, 0, {{0, p["terracotta"]}, {1, p["rust"]}});
        cairo_move_to(cr, x - 30, y - 64);
        cairo_line_to(cr, x + 30, y - 64);
        cairo_line_to(cr, x + 22, y);
        cairo_line_to(cr, x - 22, y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (has("lamp")) {
        const double x = 290, top = 250;
        // At dusk or night a warm glow is painted over the whole canvas before the lamp, so the
        // lamp stays crisp on top of it.
        if (dark) {
            c.Radial(x, top + 30, 260, p["marigold"].WithAlpha(0.45), p["marigold"].WithAlpha(0));
            cairo_paint(cr);
        }
        c.Source(p["ink"]);
        // The pole runs from top + 40 down to y 480, where the round foot sits.
        cairo_rectangle(cr, x - 3, top + 40, 6, 440 - top);
        cairo_fill(cr);
        c.Ellipse(x, 482, 24, 6);
        cairo_fill(cr);
        c.Linear(0, top, 0, top + 50,
                 {{0, p["cream"]}, {1, dark ? p["marigold"] : p["parchment"].Darker(0.1)}});
        cairo_move_to(cr, x - 18, top);
        cairo_line_to(cr, x + 18, top);
        cairo_line_to(cr, x + 34, top + 48);
        cairo_line_to(cr, x - 34, top + 48);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The pedestal stands at x 600 and the bench at (300, 560), enlarged 1.3 times.
    if (has("pedestal")) PaintPedestal(c, p, 600, floorY);
    if (has("bench")) PaintBench(c, p, 300, 560, 1.3);
    if (has("easel")) {
        // Three legs meet at the top of the easel; the round caps come from the round line cap set
        // here, which stays in effect on the cairo context.
        const double x = 640, y = 560;
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        c.Source(p["oak"].Darker(0.1));
        cairo_move_to(cr, x, y - 330);
        cairo_line_to(cr, x - 70, y);
        cairo_move_to(cr, x, y - 330);
        cairo_line_to(cr, x + 70, y);
        cairo_move_to(cr, x, y - 300);
        cairo_line_to(cr, x + 10, y + 10);
        cairo_stroke(cr);
        // The canvas on it: a landscape in progress.
        c.Source(p["shadow"].WithAlpha(0.25));
        cairo_rectangle(cr, x - 76, y - 292, 160, 128);
        cairo_fill(cr);
        c.Source(p["white"]);
        cairo_rectangle(cr, x - 82, y - 300, 160, 128);
        cairo_fill(cr);
        // The landscape is clipped to the canvas's inner edge, leaving an 8-pixel white margin.
        cairo_save(cr);
        cairo_rectangle(cr, x - 74, y - 292, 144, 112);
        cairo_clip(cr);
        c.Linear(0, y - 292, 0, y - 180, {{0, p["sky"]}, {1, p["blush"]}});
        cairo_paint(cr);
        c.Source(p["marigold"]);
        c.Ellipse(x + 30, y - 260, 14, 14);
        cairo_fill(cr);
        c.Source(p["moss"]);
        c.Ellipse(x - 20, y - 184, 80, 30);
        cairo_fill(cr);
        c.Source(p["sage"]);
        c.Ellipse(x + 50, y - 180, 50, 20);
        cairo_fill(cr);
        cairo_restore(cr);
        c.Source(p["oak"]);
        cairo_rectangle(cr, x - 92, y - 172, 180, 10);
        cairo_fill(cr);
    }
}

// The dice is consumed in a fixed order: stars at night, clouds (5 values each), far hills (4),
// houses, near hills (4), flowers (180), then trees (2 each). Changing "houses" therefore changes
// the flowers and trees that follow.
void ScenePainter::Outdoor(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string time = recipe.Choice("time", "day", {"dawn", "day", "dusk", "night"});
    // The horizon is given in pixels from the top, from 150 to 500.
    const double horizon = recipe.Int("horizon", 360, 150, 500);
    const int trees = recipe.Int("trees", 6, 0, 40);
    const int houses = recipe.Int("houses", 0, 0, 30);
    const bool path = recipe.Flag("path", true);
    const bool pond = recipe.Flag("pond", false);
    const bool bench = recipe.Flag("bench", false);
    const Colour grass = recipe.Hue("grass", "sage");
    Dice dice(static_cast<uint32_t>(recipe.Int("seed", 1, 0, 1000000)));
    const Sky sky = SkyFor(time, p);
    // Only night counts as dark outdoors; dusk keeps the lit palette here, unlike Room.
    const bool dark = time == "night";

    // The sky runs 40 pixels below the horizon so the hills cover the seam.
    PaintSky(c, sky, 0, 0, c.Width(), horizon + 40);
    if (dark) PaintStars(c, dice, horizon);
    PaintLight(c, sky, 1.0);
    // Night has two dusky clouds, other times five white ones, placed between y 50 and half the
    // horizon.
    for (int i = 0; i < (dark ? 2 : 5); ++i)
        PaintCloud(c, dice.Range(40, 760), dice.Range(50, horizon * 0.5), dice.Range(22, 40),
                   (dark ? p["dusk"] : p["white"]).WithAlpha(dice.Range(0.5, 0.85)));

    // Far hills fade into the sky; nearer ones are richer.
    const Colour far = p["mist"].Mix(sky.horizon, 0.35).Mix(p["night"], dark ? 0.6 : 0);
    PaintHills(c, dice, horizon - 20, 26, far, far.Darker(0.05));
    if (houses > 0)
        PaintHouses(c, dice, houses, horizon + 4, p["parchment"].Mix(sky.horizon, 0.3),
                    p["terracotta"].Mix(sky.horizon, 0.25), time != "day", p["marigold"]);
    const Colour land = grass.Mix(p["night"], dark ? 0.55 : 0);
    PaintHills(c, dice, horizon + 10, 12, land.Lighter(0.05), land.Darker(0.1));
    // The meadow fills from horizon + 20, under the near hills' crest.
    c.Linear(0, horizon + 20, 0, c.Height(), {{0, land}, {1, land.Mix(p["moss"], 0.6)}});
    cairo_rectangle(cr, 0, horizon + 20, c.Width(), c.Height() - horizon - 20);
    cairo_fill(cr);

    // The path narrows to 12 pixels, between x 410 and 422, at horizon + 12.
    if (path) {
        // A path winding from the viewer to the horizon.
        cairo_move_to(cr, 300, c.Height());
        cairo_curve_to(cr, 360, 500, 330, horizon + 80, 410, horizon + 12);
        cairo_line_to(cr, 422, horizon + 12);
        cairo_curve_to(cr, 380, horizon + 80, 520, 500, 560, c.Height());
        cairo_close_path(cr);
        c.Linear(0, horizon, 0, c.Height(),
                 {{0, p["parchment"].Mix(land, 0.4)}, {1, p["parchment"].Darker(0.05)}});
        cairo_fill(cr);
    }
    if (pond) {
        c.Linear(0, 470, 0, 540, {{0, p["teal"].Lighter(0.2)}, {1, p["teal"].Darker(0.2)}});
        c.Ellipse(150, 505, 120, 32);
        cairo_fill(cr);
        c.Source(p["white"].WithAlpha(0.35));
        c.Ellipse(120, 498, 50, 5);
        cairo_fill(cr);
    }
    // Flowers scattered over the grass.
    const char* flowers[] = {"rose", "marigold", "white", "blush"};
    for (int i = 0; i < 90; ++i) {
        const double y = dice.Range(horizon + 40, c.Height());
        const double x = dice.Range(0, c.Width());
        // Flowers grow with distance below the horizon: with horizon 360, a flower at y 580 has
        // radius 1 + 220 / 110 = 3.
        const double r = 1 + (y - horizon) / 110;
        c.Source(p[flowers[i % 4]].Mix(p["night"], dark ? 0.5 : 0));
        c.Ellipse(x, y, r, r);
        cairo_fill(cr);
    }

    // Trees sorted from far to near, so nearer ones overlap and are larger.
    struct Tree {
        double x, y;
    };
    std::vector<Tree> placed;
    for (int i = 0; i < trees; ++i) {
        double x = dice.Range(20, 780);
        // Keep the path and the middle of the view clear.
        if (path && x > 280 && x < 580) x = x < 430 ? x - 230 : x + 220;
        placed.push_back({x, dice.Range(horizon + 30, 560)});
    }
    // Sorting by ground line draws the farthest trees first, so nearer ones overlap them.
    std::sort(placed.begin(), placed.end(), [](const Tree& a, const Tree& b) { return a.y < b.y; });
    const char* leafNames[] = {"moss", "forest", "sage"};
    int leaf = 0;
    for (const auto& tree : placed) {
        // Example with horizon 360: a tree at y 560 gets scale 0.35 + 200 / 240 × 0.9 = 1.1, and
        // one at y 390 gets about 0.46.
        const double scale = 0.35 + (tree.y - horizon) / (600 - horizon) * 0.9;
        // Leaf colours cycle moss, forest, sage in drawing order, not in the order trees were
        // placed.
        PaintTree(c, p, tree.x, tree.y, scale,
                  p[leafNames[leaf++ % 3]].Mix(p["night"], dark ? 0.5 : 0), !dark);
    }
    if (bench) PaintBench(c, p, 590, 520, 1.0);
}

void ScenePainter::Plain(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // A lit backdrop: a vertical wash from "wall" to "floor", a pool of
    // light, and soft paint dabs scattered by the seed.
    const Colour top = recipe.Hue("wall", "peach"), bottom = recipe.Hue("floor", "plum");
    // "light" is the alpha of the white glow centred a third of the way across and down.
    const double light = recipe.Number("light", 0.35, 0, 1);
    Dice dice(static_cast<uint32_t>(recipe.Int("seed", 1, 0, 1000000)));
    c.Linear(0, 0, 0, c.Height(), {{0, top}, {1, bottom}});
    cairo_paint(cr);
    c.Radial(c.Width() * 0.35, c.Height() * 0.3, c.Width() * 0.6, p["white"].WithAlpha(light),
             p["white"].WithAlpha(0));
    cairo_paint(cr);
    // Dabs (0 to 200) are 18% opaque ellipses, each 20 to 90 in radius and squashed to between
    // half and full height. Every dab takes seven dice values.
    const int dabs = recipe.Int("dabs", 14, 0, 200);
    for (int i = 0; i < dabs; ++i) {
        const double x = dice.Range(0, c.Width()), y = dice.Range(0, c.Height());
        const double r = dice.Range(20, 90);
        c.Source(top.Mix(bottom, dice.Next()).Lighter(dice.Range(0, 0.2)).WithAlpha(0.18));
        c.Ellipse(x, y, r, r * dice.Range(0.5, 1));
        cairo_fill(cr);
    }
}

// Each section paints over the ones before it: vignette, band, lock, panel, title, subtitle, then
// lines.
void ScenePainter::Overlay(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // A soft vignette pulls the eye to the middle.
    if (recipe.Flag("vignette", true)) {
        // The vignette is clear within 250 of (400, 300) and reaches 45% at 560. A point 500 from
        // the centre gets about 0.45 × 250 / 310 ≈ 0.36.
        cairo_pattern_t* pattern = cairo_pattern_create_radial(400, 300, 250, 400, 300, 560);
        cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(pattern, 1, 0.12, 0.08, 0.09, 0.45);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        // The pattern can be destroyed right after painting; cairo keeps its own reference while
        // it is the source.
        cairo_pattern_destroy(pattern);
    }
    if (recipe.Has("band")) {
        // A quiet strip behind controls the screen draws on top.
        const double y = recipe.Int("band", 0, 0, c.Height());
        c.Linear(0, y - 45, 0, y + 45,
                 {{0, p["shadow"].WithAlpha(0)},
                  {0.3, p["shadow"].WithAlpha(0.45)},
                  {0.7, p["shadow"].WithAlpha(0.45)},
                  {1, p["shadow"].WithAlpha(0)}});
        cairo_rectangle(cr, 0, y - 45, c.Width(), 90);
        cairo_fill(cr);
    }
    if (recipe.Flag("locked", false)) {
        // A picture not yet earned: an empty frame on the wall, its canvas
        // veiled, with a padlock on the veil.
        const double fx = 230, fy = 120, fw = 340, fh = 280;
        c.Source(p["shadow"].WithAlpha(0.4));
        cairo_rectangle(cr, fx + 8, fy + 10, fw, fh);
        cairo_fill(cr);
        c.Linear(fx, fy, fx + fw, fy + fh,
                 {{0, p["honey"]}, {0.5, p["marigold"]}, {1, p["honey"].Darker(0.35)}});
        cairo_rectangle(cr, fx, fy, fw, fh);
        cairo_fill(cr);
        c.Linear(fx, 0, fx + fw, 0,
                 {{0, p["aubergine"].Darker(0.2)},
                  {0.3, p["plum"].Darker(0.1)},
                  {0.55, p["aubergine"]},
                  {0.8, p["plum"].Darker(0.15)},
                  {1, p["aubergine"].Darker(0.25)}});
        cairo_rectangle(cr, fx + 18, fy + 18, fw - 36, fh - 36);
        cairo_fill(cr);
        // The padlock sits 20 above the frame's centre, at (400, 240), and is 90 high.
        PaintPadlock(c, p, fx + fw / 2, fy + fh / 2 - 20, 90);
    }
    if (recipe.Has("panel")) {
        // A calm, dimmed area where a screen writes its text over the
        // picture, feathered at the edges.
        double px = 0, py = 0, pw = 0, ph = 0;
        // "panel" is a single "x y w h" string read with ReadBox, not a list like Recipe::Box, and
        // it is not bounded by the picture.
        if (!ReadBox(recipe.Text("panel", ""), px, py, pw, ph))
            recipe.Fail("panel", "the panel is \"x y w h\"");
        const double alpha = recipe.Number("panel_alpha", 0.55, 0, 1);
        // Three halos are drawn from the widest inward, each at 18% of the panel's alpha. They
        // stack into a soft edge reaching 9 pixels beyond the panel.
        for (int ring = 3; ring >= 1; --ring) {
            c.RoundedRect(px - ring * 3, py - ring * 3, pw + ring * 6, ph + ring * 6,
                          18 + ring * 3);
            c.Source(p["shadow"].WithAlpha(alpha * 0.18));
            cairo_fill(cr);
        }
        c.RoundedRect(px, py, pw, ph, 18);
        c.Source(p["shadow"].WithAlpha(alpha));
        // The panel's path is kept after filling so the same shape gets its faint cream outline.
        cairo_fill_preserve(cr);
        c.Source(p["cream"].WithAlpha(0.22));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Titles are centred on title_x: the middle unless a screen's controls
    // stand there.
    const double x = recipe.Int("title_x", 400, 0, c.Width());
    const std::string title = recipe.Text("title", "");
    if (!title.empty()) {
        const double size = recipe.Int("title_size", 92, 12, 200);
        const double y = recipe.Int("title_y", 190, 0, c.Height());
        c.Font(fonts_.Face(recipe.Choice("title_font", "serif-bold", FontBook::Styles())), size);
        // The shadow copy is offset by (3, 4) and filled first. Each CentredText call is followed
        // by its own fill, so the text drawn later lands on top.
        c.CentredText(title, x + 3, y + 4);
        c.Source(p["shadow"].WithAlpha(0.45));
        cairo_fill(cr);
        c.CentredText(title, x, y);
        c.Linear(0, y - size / 2, 0, y + size / 2,
                 {{0, p["white"]}, {1, recipe.Hue("title_colour", "marigold")}});
        cairo_fill_preserve(cr);
        c.Source(p["rust"].Darker(0.2));
        // The outline widens with the type: size 92 gives 2.3, and below size 60 it stays at 1.5.
        cairo_set_line_width(cr, std::max(1.5, size / 40));
        cairo_stroke(cr);
    }
    const std::string subtitle = recipe.Text("subtitle", "");
    if (!subtitle.empty()) {
        // The subtitle goes three quarters of a title size below title_y: 190 + 69 = 259 with the
        // defaults, and the same defaults apply when there is no title.
        const double y = recipe.Int("title_y", 190, 0, c.Height()) +
                         recipe.Int("title_size", 92, 12, 200) * 0.75;
        c.Font(fonts_.Face("serif-italic"), 30);
        c.CentredText(subtitle, x + 1.5, y + 2);
        c.Source(p["shadow"].WithAlpha(0.6));
        cairo_fill(cr);
        c.CentredText(subtitle, x, y);
        c.Source(p["cream"]);
        cairo_fill(cr);
    }
    // Lines of text under the title (the credits), each centred.
    const std::vector<std::string> lines = recipe.Words("lines");
    if (!lines.empty()) {
        // Each line moves down 1.5 × size (33 pixels at the default 22). An empty entry draws
        // nothing but still leaves its gap.
        double y = recipe.Int("lines_y", 200, 0, c.Height());
        const double size = recipe.Int("lines_size", 22, 8, 60);
        c.Font(fonts_.Face("sans"), size);
        for (const std::string& line : lines) {
            if (!line.empty()) {
                c.CentredText(line, x + 1.5, y + 2);
                c.Source(p["shadow"].WithAlpha(0.6));
                cairo_fill(cr);
                c.CentredText(line, x, y);
                c.Source(p["white"]);
                cairo_fill(cr);
            }
            y += size * 1.5;
        }
    }
}
