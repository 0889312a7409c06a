// The program's own icon, drawn at the sizes title bars and task bars ask for, so that no window
// shows the toolkit's logo in its place.
#pragma once

class QIcon;

QIcon IconoPrograma();
