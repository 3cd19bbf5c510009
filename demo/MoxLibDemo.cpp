// MoxLibDemo: the program that shows the Mox Library at work.
#include <QApplication>

#include "demo/DemoProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return mox::demo::RunDemo();
}
