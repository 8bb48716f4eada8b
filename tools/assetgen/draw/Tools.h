#pragma once
// The care tools drawn with cairo (image space, y down): spray bottle, cotton pad, syringe,
// oxygen mask and cylinder, dropper, clip, scissors, bandage, stethoscope, oil bottle, gloves.

#include "draw/Palette.h"

#include <cairo.h>

namespace assetgen::draw {

// Spray bottle with its nozzle on the left, filling the box.
void sprayBottle(cairo_t* cr, double x, double y, double w, double h, const Color& liquid);
// Fluffy cotton pad filling the box.
void cottonPad(cairo_t* cr, double x, double y, double w, double h);
// Upright syringe, needle tip at (cx, tipY), thumb rest at (cx, thumbY); `push` 0..1 how far the
// plunger went in (liquid left 1 - push).
void syringe(cairo_t* cr, double cx, double tipY, double thumbY, double width, double push);
// Dropper (pipette) pointing down with its tip at (cx, tipY); `squeezed` shows a drop.
void dropper(cairo_t* cr, double cx, double topY, double tipY, double width, bool squeezed);
// Umbilical clip (a plastic clamp), centred.
void cordClip(cairo_t* cr, double cx, double cy, double s, double rotationDeg);
// Scissors centred, `open` 0..1.
void scissors(cairo_t* cr, double cx, double cy, double s, double open, double rotationDeg);
// Round adhesive bandage centred.
void roundBandage(cairo_t* cr, double cx, double cy, double r);
// Stethoscope chest piece with a bit of tube, centred.
void chestPiece(cairo_t* cr, double cx, double cy, double r);
// Oil / lotion bottle, filling the box.
void oilBottle(cairo_t* cr, double x, double y, double w, double h);
// A pair of gloves (one glove drawn big), filling the box.
void glove(cairo_t* cr, double x, double y, double w, double h);

}  // namespace assetgen::draw
