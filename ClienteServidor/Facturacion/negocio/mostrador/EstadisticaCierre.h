// The day statistics of the daily closing: what was sold on a day article by article (every
// till, tickets, invoices and delivery notes of that day), and a till's ticket sales split into
// the meal periods of the day. Only reads.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}

enum class PeriodoComida { Ninguno, Almuerzo, Comida, Cena };

struct ComidasDia {
    double Almuerzo = 0, Comida = 0, Cena = 0;
};

struct FilaEstadisticaArticulo {
    QString Articulo, Denominacion;
    double TotalUnidades = 0, Precio = 0, Importe = 0;
};

class EstadisticaCierre {
public:
    explicit EstadisticaCierre(fb::Attachment& Db) : db_(Db) {}

    // ---- rules
    // The period of a ticket hour by its first two characters ("9:" for 9:59, "13" for 13:00);
    // an empty hour is Comida; a text that is no hour belongs to none.
    static PeriodoComida Clasifica(const QString& Hora);
    // The article select of the day (with VAT when IvaIncluido): one row per article, description
    // and price; the text lines naming a ticket, invoice, delivery note or date are left out.
    static SentenciaSQL ConsultaArticulos(const QDate& Dia, bool IvaIncluido);

    // ---- runs
    std::vector<FilaEstadisticaArticulo> EstadisticaArticulos(const QDate& Dia, bool IvaIncluido);
    // The till's ticket sales of the day (with VAT) by meal period.
    ComidasDia Comidas(const QDate& Dia, int Caja);

private:
    fb::Attachment& db_;
};
