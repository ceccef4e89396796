#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace sheets {

// Keeps controls inside their containers: a control placed past its container's right edge,
// once the window has narrowed the container, ends at that edge, and takes its own width back
// when the container widens again.
class EdgeFit {
  public:
    // Takes each control's width as it stands now as its own.
    explicit EdgeFit(const QList<QWidget*>& kept);
    void apply() const;

  private:
    std::vector<std::pair<QPointer<QWidget>, int>> controls;
};

} // namespace sheets
