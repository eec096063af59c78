#pragma once
// The kind of a yes-or-no question: an ordinary one, or one whose yes destroys data (deleting a case
// file, a party or a note, overwriting the database, leaving the program with unsaved changes). The box
// shows the second kind with a red yes; "Hayır" stays the default answer of both.

namespace mirvelta {

enum class SoruTuru { Olagan, Yikici };

} // namespace mirvelta
