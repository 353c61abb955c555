// The alternative of bench_start: a bare QMainWindow of the main window's
// size (width and height as arguments), in the same style, ended once it
// has painted. A program of its own, linked with Qt Widgets only, so that
// its memory is that of the bare window.

#include "ChildRun.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTimer>

#include <cstdlib>

namespace {

class TQuitOnPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    int one = 1;
    QApplication app(one, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    TQuitOnPaint quit;
    window.installEventFilter(&quit);
    window.show();
    const int status = app.exec();
    WritePeakMemoryLine();
    return status;
}
