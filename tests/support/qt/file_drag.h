#pragma once
// Files dragged from a file manager over a window shown by the Qt backend, as Qt's platform
// layer hands a drag to the application: a DragEnter and a DragMove where the drag enters the
// window, a DragMove at every further point, then a Drop or a DragLeave, each sent to the
// window's QWindow, which passes it to the widget that takes drops under the point. The items
// are file URLs (text/uri-list), as a file manager gives them.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

namespace testing_support {

class FileDrag {
 public:
  // Local files by their host paths.
  FileDrag(QWidget& window, const std::vector<std::string>& paths) : FileDrag(window, UrlsOf(paths)) {}
  FileDrag(QWidget& window, const QList<QUrl>& urls) : window_(window) { data_.setUrls(urls); }
  // Any other data (dragged text, say).
  FileDrag(QWidget& window, const QString& text) : window_(window) { data_.setText(text); }
  ~FileDrag() {
    if (!inside_) return;
    QDragLeaveEvent leave;
    QApplication::sendEvent(window_.windowHandle(), &leave);
  }
  FileDrag(const FileDrag&) = delete;
  FileDrag& operator=(const FileDrag&) = delete;

  // The pointer at a point of the window: true when the window would take a drop there (the
  // drag's cursor says so).
  bool MoveTo(QPoint point) {
    if (!inside_) {
      QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data_, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.windowHandle(), &enter);
      accepted_ = enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction;
      inside_ = true;
    }
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data_, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(accepted_);  // as Qt starts each move: with the last answer
    QApplication::sendEvent(window_.windowHandle(), &move);
    accepted_ = move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
    return accepted_;
  }

  // Released there: true when the window took the drop. Qt's platform layer delivers a drop
  // only where the last move was accepted; elsewhere the drag just leaves.
  bool DropAt(QPoint point) {
    if (!MoveTo(point)) return false;
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data_, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.windowHandle(), &drop);
    inside_ = false;
    QApplication::processEvents();
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
  }

 private:
  static QList<QUrl> UrlsOf(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
    return urls;
  }

  QWidget& window_;
  QMimeData data_;
  bool inside_ = false;
  bool accepted_ = false;
};

// The middle of a widget, in its window's coordinates.
inline QPoint MiddleOf(const QWidget& widget) { return widget.geometry().center(); }

}  // namespace testing_support
