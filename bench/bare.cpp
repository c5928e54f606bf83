// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of the benchmark: a bare Qt main window of the program's size,
// with the same two-item menu, whose client area shows one number and shows
// another where it is pressed. It links Qt Widgets alone.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace {

class NumberView final : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        QFont font = painter.font();
        font.setPixelSize(100);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_number));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_number = static_cast<int>(event->position().x()) * 7 / width();
        update();
    }

private:
    int m_number = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* view = new NumberView;   // the window owns it
    view->setFixedSize(770, 555);
    window.setCentralWidget(view);
    window.menuBar()->addAction(QStringLiteral("Ustawienia"));
    window.menuBar()->addAction(QStringLiteral("   o programie"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.show();
    return QApplication::exec();
}
