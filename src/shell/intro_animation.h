#pragma once
// The start-up show, played once before the first menu: a fan of lines from the centre of the
// graphics screen with a tick of sound each, twenty nested boxes with rising tones, a welcome line.

#include "console/arith.h"
#include "console/io.h"

namespace shell {

void IntroAnimation(console::Io& io, console::Single& s);

}   // namespace shell
