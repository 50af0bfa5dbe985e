#pragma once

namespace qw {

// The application's per-frame driver, updated once per frame while the window is active.
class QWAppBase {
public:
    QWAppBase() = default;
    virtual ~QWAppBase() = default;
    QWAppBase(const QWAppBase&) = delete;
    QWAppBase& operator=(const QWAppBase&) = delete;

    virtual void update() {}
};

}  // namespace qw
