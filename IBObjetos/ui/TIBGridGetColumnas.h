// Columns by field name, cell painting, fitting, the line buffer and freezing: members of
// TIBGridGet, included inside its class body.
