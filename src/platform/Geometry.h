/*
 * Plain value types for 2-D geometry in double precision. The scale, rotate, translate and concat
 * methods of Matrix change it in place, each adding its step after those already held. Order
 * therefore matters: scale(2, 2) then translate(10, 0) takes (1, 1) to (12, 2), the reverse order
 * to (22, 2).
 */
#pragma once
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    double length() const { return std::sqrt(x * x + y * y); }
    bool equals(const Point& o) const { return x == o.x && y == o.y; }
    bool operator==(const Point& o) const { return equals(o); }
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Left and top edges are inside, right and bottom are not, so a zero or negative size contains
    // nothing.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// 2-D affine matrix: a point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }

    void scale(double sx, double sy) {
        a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy;
    }

    void rotate(double radians) {
        // A quarter turn takes (1, 0) to about (0, 1).
        const double cs = std::cos(radians), sn = std::sin(radians);
        const double a1 = a * cs - b * sn, b1 = a * sn + b * cs;
        const double c1 = c * cs - d * sn, d1 = c * sn + d * cs;
        const double tx1 = tx * cs - ty * sn, ty1 = tx * sn + ty * cs;
        a = a1; b = b1; c = c1; d = d1; tx = tx1; ty = ty1;
    }

    void translate(double dx, double dy) { tx += dx; ty += dy; }

    // this := this followed by m.
    void concat(const Matrix& m) {
        // All six results are computed before any is stored, so m may be this same matrix.
        const double a1 = a * m.a + b * m.c, b1 = a * m.b + b * m.d;
        const double c1 = c * m.a + d * m.c, d1 = c * m.b + d * m.d;
        const double tx1 = tx * m.a + ty * m.c + m.tx, ty1 = tx * m.b + ty * m.d + m.ty;
        a = a1; b = b1; c = c1; d = d1; tx = tx1; ty = ty1;
    }

    void invert() {
        const double det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; the caller gets the identity and no
        // error.
        if (det == 0) { identity(); return; }
        const double a1 = d / det, b1 = -b / det, c1 = -c / det, d1 = a / det;
        // The old offset goes through the inverted 2x2 and is negated: scale 2 with tx 10 becomes
        // scale 0.5 with tx -5.
        const double tx1 = -(a1 * tx + c1 * ty), ty1 = -(b1 * tx + d1 * ty);
        a = a1; b = b1; c = c1; d = d1; tx = tx1; ty = ty1;
    }

    Point transformPoint(const Point& p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
};

}  // namespace platform
