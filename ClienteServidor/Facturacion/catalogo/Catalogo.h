// The declarations of the company database's tables: for each table its columns (name, picture,
// length, label, key, kind) and indices, as the data modules' datasets declare them. The version
// adjustment creates and extends the tables from here.
#pragma once

#include <QString>
#include <vector>

#include "IBObjetos/core/TIBIndiceGet.h"
#include "IBObjetos/core/TipoPicture.h"
#include "IBObjetos/db/DataSet.h"

class TIBDataGet;

namespace catalogo {

struct DeclaracionCampo {
    const char* nombre;
    TTipoPicture picture;
    int longitud;
    const char* etiqueta;
    bool clave = false;
    fb::FieldKind kind = fb::FieldKind::Data;
};

struct DeclaracionIndice {
    const char* nombre;
    const char* campos;  // the column text exactly as the index statement takes it
    TTipoIndice tipo;
};

struct DeclaracionTabla {
    const char* nombre;
    const char* conjunto;  // the data module's dataset that declares it ("DMFactu.FCuentas")
    std::vector<DeclaracionCampo> campos;
    std::vector<DeclaracionIndice> indices;
};

// By subject, in the catalogue's order.
const std::vector<DeclaracionTabla>& TablasMaestros();
const std::vector<DeclaracionTabla>& TablasArticulos();
const std::vector<DeclaracionTabla>& TablasDocumentos();
const std::vector<DeclaracionTabla>& TablasPedidos();
const std::vector<DeclaracionTabla>& TablasContabilidad();
const std::vector<DeclaracionTabla>& TablasProduccion();
const std::vector<DeclaracionTabla>& TablasSistema();

// All 98, and one by name (not case-sensitive; nullptr when unknown).
std::vector<const DeclaracionTabla*> Todas();
const DeclaracionTabla* Busca(const QString& nombre);

// Gives a dataset the table's declaration: NombreTabla, fields and indices.
void Declara(TIBDataGet& conjunto, const DeclaracionTabla& tabla);

}  // namespace catalogo
