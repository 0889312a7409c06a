// Enumerations of the typed input controls (the typed field, its twin and the data-aware field).
#pragma once

#include "IBObjetos/core/FuncionesImpresion.h"  // TTipoJustificado
#include "IBObjetos/core/TipoPicture.h"

#include <QtGlobal>

enum TTipoDato : quint8 { tdAlfaNumerico = 0, tdNumerico = 1 };

// Range role of a listing's "from" and "to" fields.
enum TTipoPeticion : quint8 { tpSinPeticion = 0, tpDesde = 1, tpHasta = 2 };
