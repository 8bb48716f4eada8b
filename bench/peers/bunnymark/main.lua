-- Bunnymark, the same work as Pavolune's bench_bunnymark and the bare-GL baseline: N sprites of
-- four 32 x 32 textures (a disc with a soft edge, transparent corners) move and turn in a
-- 640 x 960 frame, the sprites of one texture drawn one after the other, and every frame is
-- presented with one frame kept in flight. The sprites start and move by the same generator as
-- in the other two programs.
--   love bench/peers/bunnymark N FRAMES
-- prints "bunnymark love N MS", the mean time of a frame after a warm-up of 60 frames, timed
-- from a finished frame to a finished frame.

local W, H, SIZE = 640, 960, 32
local COLOURS = {{230, 80, 60}, {60, 160, 230}, {250, 200, 40}, {90, 200, 110}}
local WARMUP = 60

local function disc(colour)
  local data = love.image.newImageData(SIZE, SIZE)
  data:mapPixel(function(x, y)
    local d = math.sqrt((x - 15.5) ^ 2 + (y - 15.5) ^ 2)
    local a = math.min(math.max(16 - d, 0), 1)
    return colour[1] / 255, colour[2] / 255, colour[3] / 255, a
  end)
  return love.graphics.newImage(data)
end

-- One frame in flight, as Pavolune and the baseline keep it (engine/platform/FrameFence): each
-- presented frame ends with an EGL fence, and the frame waits for the fence of the frame before.
-- Through LuaJIT's FFI on the EGL display LÖVE draws on; nil when there is none or it offers no
-- fences, and frames then go unthrottled.
local function frameFence()
  local found, ffi = pcall(require, "ffi")
  if not found then return nil end
  ffi.cdef [[
    void* eglGetCurrentDisplay(void);
    const char* eglQueryString(void* display, int32_t name);
    void* eglGetProcAddress(const char* name);
    void glFlush(void);
  ]]
  local loaded, egl = pcall(ffi.load, "libEGL.so.1")
  local glLoaded, gles = pcall(ffi.load, "libGLESv2.so.2")
  if not loaded or not glLoaded then return nil end
  local display = egl.eglGetCurrentDisplay()
  if display == nil then return nil end
  local extensions = egl.eglQueryString(display, 0x3055) -- EGL_EXTENSIONS
  if extensions == nil or not (" " .. ffi.string(extensions) .. " "):find(" EGL_KHR_fence_sync ", 1, true) then
    return nil
  end
  local create = ffi.cast("void* (*)(void*, uint32_t, const int32_t*)", egl.eglGetProcAddress("eglCreateSyncKHR"))
  local wait = ffi.cast("int32_t (*)(void*, void*, int32_t, uint64_t)", egl.eglGetProcAddress("eglClientWaitSyncKHR"))
  local destroy = ffi.cast("uint32_t (*)(void*, void*)", egl.eglGetProcAddress("eglDestroySyncKHR"))
  local SYNC_FENCE, FLUSH_COMMANDS, FOREVER = 0x30F9, 0x0001, 0xFFFFFFFFFFFFFFFFULL
  local pending = nil
  local function finish(sync)
    wait(display, sync, FLUSH_COMMANDS, FOREVER)
    destroy(display, sync)
  end
  return {
    -- After present: fences this frame, then waits for the frame before it.
    submitted = function()
      local sync = create(display, SYNC_FENCE, nil)
      gles.glFlush()
      local previous = pending
      pending = sync ~= nil and sync or nil
      if previous then finish(previous) end
    end,
  }
end

-- A 32-bit linear congruential generator, as in the C++ programs: uniform in [0, 1).
local seed = 12345
local function nextRandom()
  seed = (seed * 1664525 + 1013904223) % 4294967296
  return math.floor(seed / 256) / 16777216
end

function love.run()
  local n = tonumber(arg[2]) or 10000
  local frames = tonumber(arg[3]) or 300
  local textures = {}
  for t = 1, 4 do textures[t] = disc(COLOURS[t]) end
  local sprites = {}
  for i = 0, n - 1 do
    sprites[#sprites + 1] = {
      texture = textures[math.floor(i * 4 / n) + 1],
      x = nextRandom() * W, y = nextRandom() * H,
      vx = (nextRandom() * 4 - 2) * 2, vy = (nextRandom() * 4 - 2) * 2,
      spin = nextRandom() * 6 - 3, angle = 0,
    }
  end
  local function frame()
    love.event.pump()
    for _, s in ipairs(sprites) do
      s.x, s.y = s.x + s.vx, s.y + s.vy
      if s.x < 0 or s.x > W then s.vx = -s.vx end
      if s.y < 0 or s.y > H then s.vy = -s.vy end
      s.angle = s.angle + s.spin
    end
    love.graphics.origin()
    love.graphics.clear(0.1, 0.1, 0.15, 1)
    for _, s in ipairs(sprites) do
      love.graphics.draw(s.texture, s.x, s.y, math.rad(s.angle), 1, 1, SIZE / 2, SIZE / 2)
    end
  end
  local fence = frameFence()
  if not fence then io.stderr:write("bunnymark: no EGL fences; frames are not throttled\n") end
  local function presented()
    love.graphics.present()
    if fence then fence.submitted() end
  end
  -- A screenshot reads the frame back as it is presented: every frame before it is finished.
  local function finishedFrame()
    frame()
    love.graphics.captureScreenshot(function() end)
    presented()
  end
  for _ = 1, WARMUP - 1 do frame(); presented() end
  finishedFrame()
  local start = love.timer.getTime()
  for _ = 1, frames - 1 do frame(); presented() end
  finishedFrame()
  local ms = (love.timer.getTime() - start) * 1000
  print(string.format("bunnymark love %d %.3f", n, ms / frames))
  return function() return 0 end
end
