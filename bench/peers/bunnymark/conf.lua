-- The bunnymark peer: a 640 x 960 window (offscreen through EGL when run by compare.sh), no
-- vsync, nothing but graphics.
function love.conf(t)
  t.identity = "pavolune-bunnymark"
  t.window.title = "bunnymark"
  t.window.width = 640
  t.window.height = 960
  t.window.vsync = 0
  t.window.highdpi = false
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.video = false
  t.modules.touch = false
end
