// Inside the window layer: what the input injection keeps between calls,
// reset together with the delivered key state (ResetInputState).
#pragma once

namespace ks::ui::input_detail {

// Releases every key PostKeyDown holds and forgets the pending first click.
void ForgetHeldKeys();

}  // namespace ks::ui::input_detail
