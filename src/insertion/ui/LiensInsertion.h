#pragma once

#include "insertion/ServiceInsertion.h"
namespace fondation {
class Messages;
}

namespace insertion_ui {

// The insertion the windows make: the program's word-processor drivers, the linked one typing
// the codes, and the message window.
insertion::LiaisonInsertion LiaisonFenetres(fondation::Messages& messages);

} // namespace insertion_ui
