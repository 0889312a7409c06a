// The tool windows of this folder, put in the form registry.
#pragma once

void RegistraFormasUtilidades();
