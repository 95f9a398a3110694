// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

QIcon WindowIcon() {
    // Drawn on a 64-unit square, as the SVG is.
    constexpr int side = 64;
    QPixmap pixmap(side, side);
    // A new pixmap's pixels are undefined; cleared first, the corners outside the rounded square
    // stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x6f, 0xb3));
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    QPen pen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The digits are strokes alone: with the blue brush still set, drawPath would also fill the
    // 2's open curves.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPolyline(QPolygonF{QPointF(26, 13), QPointF(32, 9), QPointF(32, 26)}); // one
    QPainterPath two;
    two.moveTo(24, 42);
    // The top of the 2 peaks midway, at y = 42/4 + 36*3/4 = 37.5, below the bar at 32.
    two.cubicTo(24, 36, 40, 36, 40, 42);
    two.cubicTo(40, 47, 24, 51, 24, 56);
    two.lineTo(40, 56);
    painter.drawPath(two);
    pen.setColor(QColor(0xff, 0xd5, 0x4a));
    painter.setPen(pen);
    painter.drawLine(QPointF(14, 32), QPointF(50, 32)); // the fraction bar
    // Painting ends before the icon takes the pixmap.
    painter.end();
    return QIcon(pixmap);
}

} // namespace ui
