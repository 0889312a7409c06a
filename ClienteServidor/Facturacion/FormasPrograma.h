// The forms built so far, registered under their class names, so that the menus and the searches
// open them; a form not listed here is absent and opening it says so.
#pragma once

void RegistraFormasPrograma();
