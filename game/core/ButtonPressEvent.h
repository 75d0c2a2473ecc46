// A bound button was clicked: sent after its OnClick, for the rules that count presses (the advert triggers).
#pragma once

namespace ringmerge {

struct ButtonPressEvent {};

}  // namespace ringmerge
