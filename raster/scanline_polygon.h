#pragma once

#include "raster/pixel_window.h"

#include <QPointF>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// An area bounded by closed contours of points of the image (in pixels), coloured where the
// centres of its pixels lie inside: on each row, from where an edge crosses the row's centre
// line to where the next one does, the crossing's own pixel included where it lies on a centre.
// The polygon is its edges, fixed once its contours are in; a Cursor carries where the last
// fill left off, so that the bands of a frame, coming down its rows in order, need not pass
// over every edge above them again.
class ScanlinePolygon {
    struct Active;
    struct Crossing;

public:
    enum class Rule {
        Alternate, // inside where a ray crosses the edges an odd number of times
        Winding, // inside where the edges wind around it: the union of contours turning alike
    };

    explicit ScanlinePolygon(Rule rule)
        : rule_(rule) { }

    // The edges reached by the rows a fill ended at, and where it ended: a fill from there on
    // or below carries them over. A new cursor starts at the polygon's top.
    class Cursor {
    private:
        friend class ScanlinePolygon;
        std::vector<Active> active_;
        std::size_t next_ = 0; // the first edge, in the order of their tops, not yet reached
        std::int64_t resumeAt_ = std::numeric_limits<std::int64_t>::max();
        double activeEnd_ = std::numeric_limits<double>::infinity(); // the first active to end
        std::vector<Crossing> crossings_; // a row's, kept for its room
    };

    // A contour whose last point joins its first.
    void AddContour(std::span<const QPointF> points);
    // Colours the pixels within the window, going on from where the cursor's last fill of this
    // polygon left off.
    void Fill(Cursor& cursor, const Paint& paint, PixelWindow& window) const;

private:
    // Where an edge crosses the rows' centre lines, in whole numbers (InWholeNumbers): the first
    // centre from the crossing at row r is the whole part of (atRowZero + r·perRow) /
    // denominator; from a row to the next it moves by step, and the rest of the division by
    // stepRest, 0 ≤ stepRest < denominator.
    struct Whole {
        std::int64_t atRowZero, perRow, denominator, step, stepRest;
    };
    // An edge from its upper end (x, y) down by (dx, dy), dy > 0, and which way it ran.
    struct Edge {
        double x, y, dx, dy;
        int winding;
        std::optional<Whole> whole;
        double slope;
        // How near a centre the crossing found from the slope may lie and still be trusted,
        // for every row of the edge; 1 where its columns are too far out for it.
        double doubt;
    };
    // An edge the rows have reached, and the first centre from its crossing with the next one
    // (where it has whole numbers) with the rest of that division.
    struct Active {
        std::size_t edge; // in edges_
        std::int64_t column, rest;
    };
    // The first column from where an edge crosses a row.
    struct Crossing {
        std::int64_t column;
        int winding;
    };

    static std::optional<Whole> InWholeNumbers(const Edge& edge);
    // Sets the edge's first column from its crossing with the row, where it has whole numbers.
    void StartAt(Active& active, std::int64_t row) const;
    // The first column from where an edge off the whole-number grid crosses a centre line.
    static std::int64_t FirstColumnAt(const Edge& e, double centre);
    // The same by the division alone, where the slope leaves it in doubt.
    static std::int64_t ExactColumnAt(const Edge& e, double centre);

    Rule rule_;
    std::vector<Edge> edges_; // in the order of their tops
    double top_ = 0, bottom_ = 0; // of the edges
};
