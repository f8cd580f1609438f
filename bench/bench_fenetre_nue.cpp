// The floor of a window's start: a bare Qt Widgets window, shown as soon as the application is made.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(400, 300);
    fenetre.show();
    return QApplication::exec();
}
