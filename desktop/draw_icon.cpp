// nelvora_icon OUTDIR: draws the program's icon (a night sky with a ringed
// planet) as nelvora.svg and as nelvora-SIZE.png in the sizes desktops use.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Draws the icon into a square of side 1.
void Draw(cairo_t *cr)
{
    const double pi = 3.14159265358979;
    // Rounded square of night sky, lighter towards the horizon.
    const double r = 0.18;
    // Starts without a current point, so the first arc gets no stray line to it. Each later arc is
    // joined to the one before by a straight side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 1 - r, r, r, -pi / 2, 0);
    cairo_arc(cr, 1 - r, 1 - r, r, 0, pi / 2);
    cairo_arc(cr, r, 1 - r, r, pi / 2, pi);
    cairo_arc(cr, r, r, r, pi, 1.5 * pi);
    cairo_close_path(cr);
    cairo_pattern_t *sky = cairo_pattern_create_linear(0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.03, 0.05, 0.20);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.10, 0.22, 0.48);
    cairo_set_source(cr, sky);
    // The path is kept because the clip below reuses it. That clip stays on the context, so
    // everything drawn later is cut at the rounded corners.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);
    // The horizon.
    cairo_arc(cr, 0.5, 1.75, 0.95, 0, 2 * pi);
    // The circle's top is at 1.75 - 0.95 = 0.80, so the ground rises to a fifth of the height in
    // the middle and falls away to the sides.
    cairo_set_source_rgb(cr, 0.05, 0.12, 0.08);
    cairo_fill(cr);
    // A constellation: stars joined by lines.
    const double stars[][3] = {
        {0.16, 0.22, 0.035}, {0.30, 0.14, 0.025}, {0.43, 0.25, 0.03}, {0.30, 0.38, 0.022}, {0.14, 0.48, 0.028}};
    cairo_set_line_width(cr, 0.012);
    cairo_set_source_rgba(cr, 0.55, 0.70, 1.0, 0.8);
    cairo_move_to(cr, stars[0][0], stars[0][1]);
    for (int i = 1; i < 5; ++i) cairo_line_to(cr, stars[i][0], stars[i][1]);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (const auto &s : stars) {
        cairo_arc(cr, s[0], s[1], s[2], 0, 2 * pi);
        cairo_fill(cr);
    }
    // The planet and its ring.
    cairo_save(cr);
    cairo_translate(cr, 0.66, 0.56);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.32);
    cairo_arc(cr, 0, 0, 0.30, pi, 2 * pi);  // back half of the ring
    // Cairo keeps path points already transformed, so the ellipse survives the restore, while the
    // stroke below uses an unsquashed pen and the ring is equally thick all round.
    cairo_restore(cr);
    cairo_set_line_width(cr, 0.035);
    cairo_set_source_rgb(cr, 0.95, 0.80, 0.45);
    cairo_stroke(cr);
    // The inner circle sits up and left of the ball's centre, which puts the highlight there. The
    // outer radius, 0.18, slightly exceeds the ball's 0.17.
    cairo_pattern_t *ball = cairo_pattern_create_radial(0.60, 0.50, 0.02, 0.66, 0.56, 0.18);
    cairo_pattern_add_color_stop_rgb(ball, 0, 1.0, 0.92, 0.65);
    cairo_pattern_add_color_stop_rgb(ball, 1, 0.85, 0.55, 0.20);
    cairo_arc(cr, 0.66, 0.56, 0.17, 0, 2 * pi);
    cairo_set_source(cr, ball);
    cairo_fill(cr);
    cairo_pattern_destroy(ball);
    cairo_save(cr);
    cairo_translate(cr, 0.66, 0.56);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.32);
    // With y pointing down, 0 to pi is the lower half. It is stroked after the ball to pass in
    // front of it, as the upper half was stroked before to be hidden.
    cairo_arc(cr, 0, 0, 0.30, 0, pi);  // front half
    cairo_restore(cr);
    // The ball's gradient replaced the ring colour, so it is set again; the line width of 0.035
    // still holds.
    cairo_set_source_rgb(cr, 0.95, 0.80, 0.45);
    cairo_stroke(cr);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: nelvora_icon OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    int failures = 0;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t *cr = cairo_create(s);
        cairo_scale(cr, size, size);
        Draw(cr);
        cairo_destroy(cr);
        const std::string name = out + "/nelvora-" + std::to_string(size) + ".png";
        // A failure is only counted, so the remaining sizes are still tried.
        if (cairo_surface_write_to_png(s, name.c_str()) != CAIRO_STATUS_SUCCESS) ++failures;
        cairo_surface_destroy(s);
    }
    cairo_surface_t *svg = cairo_svg_surface_create((out + "/nelvora.svg").c_str(), 256, 256);
    cairo_t *cr = cairo_create(svg);
    cairo_scale(cr, 256, 256);
    Draw(cr);
    cairo_destroy(cr);
    // Finishing completes the SVG output, so the status read next includes write errors.
    cairo_surface_finish(svg);
    if (cairo_surface_status(svg) != CAIRO_STATUS_SUCCESS) ++failures;
    cairo_surface_destroy(svg);
    if (failures) std::fprintf(stderr, "nelvora_icon: %d pictures could not be written\n", failures);
    return failures ? 1 : 0;
}
