#pragma once
// Decodes pictures off the game thread: the bytes of a PNG or JPEG file become a premultiplied
// image on a background worker, so that a scene that loads its pictures goes on at once and
// finds them decoded a moment later. Whoever needs a picture before a worker got to it decodes
// it right there.
//
//   auto job = ImageLoader::decode(std::move(bytes), "cloud.png");
//   ... ;  Image image = ImageLoader::take(job);   // empty when it cannot be decoded

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

namespace ImageLoader {

class Job;
using Ticket = std::shared_ptr<Job>;

// Queues the bytes for decoding; with `now` false the job waits for start() (or take()).
Ticket decode(std::vector<uint8_t> bytes, std::string name, bool now = true);
// Queues a job made with `now` false (no effect on one queued already).
void start(const Ticket& job);
// Whether take(), while a worker decodes the job it waits for, decodes jobs queued behind it in
// the meantime (off by default). Only right when every queued picture is needed as soon as the
// awaited one: a frame drawn on demand, whose pictures are queued by a look at it just before.
void setDecodingQueuedWhileWaiting(bool on);
// True once the image (or its failure) is ready.
bool isDone(const Ticket& job);
// Waits for the image (decoding it here when no worker has begun) and hands it over: premultiplied,
// or empty when it cannot be decoded. Nothing is logged: the caller reports a failure, in its own
// order, with error().
Image take(const Ticket& job);
std::string error(const Ticket& job);
const std::string& name(const Ticket& job);
// The largest fully opaque rectangle of a picture at least kOpaqueBoxMinSide pixels on each side
// that is not opaque throughout, found on the worker with the decode; empty for any other.
inline constexpr int kOpaqueBoxMinSide = 64;
PixelBox opaqueBox(const Ticket& job);

}  // namespace ImageLoader

}  // namespace engine
