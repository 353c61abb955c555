#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrovia"));
    QLabel placeholder(QStringLiteral("Kestrovia"));
    placeholder.show();
    return app.exec();
}
