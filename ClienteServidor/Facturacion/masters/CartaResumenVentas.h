// The summary letter "Resumen Ventas" of a clinic: one page with the company, the clinic, the
// place and date, the greeting and the row of the four quarters and the year's total.
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"

class QSize;
class TLienzo;

namespace clinicas {

struct DatosCarta {
    QString Empresa;
    QString Clinica;
    QString LugarFecha;
    TrimestresClinica Importes;
};

// "Población, a 5 de marzo de 2026"; without a town, the date alone.
QString LineaLugarFecha(const QString& Poblacion, const QDate& Dia);
// An amount of the letter: two decimals with the thousands points.
QString ImporteCarta(double Importe);

// Draws the letter on the canvas of a page of that size (page units).
void DibujaCartaResumen(TLienzo& Lienzo, const QSize& Pagina, const DatosCarta& Datos);

}  // namespace clinicas
