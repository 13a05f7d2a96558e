#pragma once

#include <QColor>
#include <QGradientStops>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cstdint>

namespace cardphoto {

// How one card's photograph looks: its colours, the shine of its metal and plastic, the light
// and the small drawing steps its parts and markings are made of. The drawing steps are the same
// for every card; what they draw with comes from the fields.
struct CardStyle {
    // The mat the card lies on, the solder mask and the mask over copper, the silkscreen ink.
    QColor mat;
    QColor mask;
    QColor maskOverCopper;
    QColor silk;
    QColor solder;
    QColor gold;
    QColor plastic;
    QColor epoxy;
    // Ink printed on the chips, pin 1's dimple and its rim.
    QColor markingInk;
    QColor dimpleColour;
    QPen dimpleRim;
    // Chips' leads where they are drawn flat (without fineDetail).
    QColor flatLead;
    // The corners of silkscreen rectangles.
    Qt::PenJoinStyle silkJoin;

    // Gradients of a square pad (top left to bottom right), of a round pad (from its lit side),
    // of a chip's body and the colour of its moulded edge.
    QGradientStops padShine;
    QGradientStops roundPadShine;
    QGradientStops epoxyShine;
    QColor epoxyEdge;

    // Mounting holes: the plated ring's radius, how many little vias go round it (none, or spread
    // evenly), the bore's radius and its gradient from the lit side into the dark.
    double mountingRing;
    int mountingVias;
    double mountingBore;
    QGradientStops mountingDepth;
    // The hole centres' distance from the picture's corners.
    QPointF mountingInset;

    // The board's edge, where the mask thins.
    QColor boardEdge;
    // How dark the blurred shadows of the parts lie on the board.
    double shadowOpacity;
    // A part `height` high throws its shadow this far (times height), away from the light.
    QPointF shadowSlant;
    // Where the light is brightest and how bright; it falls off towards the corners.
    QPointF lightCentre;
    int lightAlpha;
    // The start of the film grain's sequence.
    uint32_t grainSeed;
    // Small touches drawn only where the picture shows them: grooves' highlights, outlines of
    // mouldings, rims of holes, the tips of posts, pin-1 marks, the shadows of posts.
    bool fineDetail;

    // The shadow offset of a part `height` high.
    QPointF lift(double height) const;

    void silkText(QPainter& p, const QString& s, QPointF at, double size,
                  Qt::Alignment align = Qt::AlignCenter, double angle = 0, bool bold = false) const;
    void silkRect(QPainter& p, const QRectF& r, double width = 0.9) const;
    void silkLine(QPainter& p, QPointF a, QPointF b, double width = 0.9) const;

    // A tinned pad: bright where the solder bulges, duller at the rim.
    void pad(QPainter& p, const QRectF& r) const;
    void roundPad(QPainter& p, QPointF c, double r) const;
    // A gull-wing lead seen from above: bright at the foot, darker where it leaves the body.
    static void lead(QPainter& p, const QRectF& r);
    void epoxyBody(QPainter& p, const QRectF& r, double radius = 1.0) const;
    // A chip's lead: a lit gull-wing with fineDetail, else flat.
    void chipLead(QPainter& p, const QRectF& r) const;
    // Pin 1's dimple in a chip's body.
    void dimple(QPainter& p, QPointF c, double r) const;
    // A chip's printed lines, centred on centre.
    void marking(QPainter& p, const QStringList& lines, double size, QPointF centre = {}) const;
    void mountingHole(QPainter& p, QPointF c) const;
};

} // namespace cardphoto
