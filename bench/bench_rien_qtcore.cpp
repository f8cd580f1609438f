// The floor of a Qt program's start: linked with Qt Core alone, it does nothing but touch it, so
// that the loader maps and relocates the library.
#include <QByteArray>

int main(int argc, char* argv[]) {
    return QByteArray(argc > 0 ? argv[0] : "").isNull() ? 1 : 0;
}
