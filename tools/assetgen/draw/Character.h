#pragma once
// The story's characters: one model per rig (the mother-to-be, the mother in the delivery bed,
// the newborn boy, the mother feeding) with every part's design position, and the drawing of
// each part and frame so that parts drawn at their rig positions compose one face.
//
// Parts are drawn in design coordinates (y up); an image of size w x h for a part at design
// point P covers P +/- (w/2, h/2).

#include "draw/Palette.h"

#include <cairo.h>

#include <string>

namespace assetgen::draw {

struct Pt {
    double x = 0, y = 0;
};

enum class Who { Mother1, Mother2, Boy, Mother4 };

struct CharModel {
    Who who;
    Color skin, hair, iris, lip;
    Pt faceAt;                 // the face sprite's position
    Pt faceC;                  // centre of the drawn face
    double faceRx, faceRy;
    int ears;                  // 1: one ear (its side from earAt vs face), 2: both
    Pt earAt[2];
    Pt whiteAt[2];             // L, R
    double eyeRx, eyeRy;
    Pt ballAt[2];
    double irisR;
    Pt lidAt[2];
    Pt noseAt;
    Pt lipsAt;
    double mouthW;
    Pt browAt[2];              // image names L, R (Phase 4 has L on the right)
    double browLen;
    Pt hairAt;
    Pt backHairAt;             // boy only
};

const CharModel& model(Who who);
// "char", "phase2", "boy", "phase4"
Who whoFromName(const std::string& s);

// Sets the transform so that design coordinates draw into an image of size w x h centred on p.
void designSpace(cairo_t* cr, double w, double h, Pt p);

// Each part: draws into design space (after designSpace). `side` 0 = L image, 1 = R image.
void drawFace(cairo_t* cr, const CharModel& m);
void drawEar(cairo_t* cr, const CharModel& m, int side);
void drawEyeWhite(cairo_t* cr, const CharModel& m, int side);
void drawEyeball(cairo_t* cr, const CharModel& m, int side);
// frame 1 wide open ... 5 resting ... 10 closed; the lid is drawn around the white at `eyeAt`.
void drawLid(cairo_t* cr, const CharModel& m, int side, int frame);
void drawNose(cairo_t* cr, const CharModel& m);
void drawLips(cairo_t* cr, const CharModel& m, int frame);
void drawBrow(cairo_t* cr, const CharModel& m, int side, int frame);
void drawHair(cairo_t* cr, const CharModel& m);
void drawBackHair(cairo_t* cr, const CharModel& m);

// Lid openness of a frame (1 -> 1.0 open, 5 -> resting, 10 -> 0 closed).
double lidOpenness(int frame);

// The whole head at rest (every head part at its rig position) in design space; used for
// pictures that show the character outside its rig (start screen, thumbnails).
void drawHeadComposite(cairo_t* cr, const CharModel& m, int lidFrame, int lipsFrame, int browFrame);

}  // namespace assetgen::draw

namespace assetgen::draw {
// Transform for drawing a character's design-space parts with its face centre at (cx, cy) of an
// image, scaled by s.
void headSpace(cairo_t* cr, const CharModel& m, double cx, double cy, double s);
}  // namespace assetgen::draw
