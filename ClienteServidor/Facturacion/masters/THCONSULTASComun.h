// What the masters hub's record operations and list tools share: the switches they read, the
// values of a list's current row, a shared dataset reopened on a statement, the guard that puts a
// shared dataset back when a card left it half-way, and the one-off statements they run.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "IBObjetos/db/Value.h"

class FuenteDatos;
class QDialog;
class THCONSULTAS;
class TIBDataGet;
struct SentenciaSQL;
namespace fb {
class DataSet;
}

namespace consultas {

bool Si(const QString& Texto);
// The main window's van-sale mode is on.
bool AutoVentaActiva();
bool Peluqueria();
// PantallaTactilCV "Si" or the van-sale mode on: the touch layout of the cards.
bool Tactil();
bool MoldesCeramicos();
// A caption through TDMFactu::MontaTitulo.
QString Titulo(const QString& Texto);

// A column of the current row; null (or empty) when the dataset is closed or empty or has no
// such column.
fb::Value ValorFila(const fb::DataSet& d, const QString& Campo);
QString TextoFila(const fb::DataSet& d, const QString& Campo);  // trimmed
bool HayFila(const fb::DataSet& d);

// The inner page of the clinics page on show ("TBClinicas", "TBCobros", ...); without the inner
// pages, the clinics list "TBClinicas".
QString PaginaClinicas(const THCONSULTAS& Hub);

// The dataset's transaction ended and started again, and the dataset opened plainly on the
// statement (no paging).
void Reabre(TIBDataGet& d, const SentenciaSQL& Sentencia);

// The first row of a select on the company database; empty when there is none (the tables'
// cards share it).
std::vector<fb::Value> PrimeraFila(const SentenciaSQL& Sentencia);

// Opens a card that works on a shared dataset the preparation puts into insert or edit: when the
// card is absent the dataset is not touched; when the card returns (or anything fails) with the
// dataset still inserting or editing, the pending row is cancelled. The card's result, -1 when it
// could not be made.
int AbreSobre(THCONSULTAS& Hub, TIBDataGet& Conjunto, const QString& Clase,
              const std::function<void(QDialog&)>& Prepara);

// The table listing form on Fuente, under that caption and label, shown modally over the hub.
void ListaFuente(THCONSULTAS& Hub, FuenteDatos* Fuente, const QString& Caption, const QString& Etiqueta);

}  // namespace consultas
