// The calendar tab's rules without its window: the day's hourly notes, the due-dates week, the
// statements of the day's lists, and the user's appointments read, stored and deleted. The
// routines that write take one transaction each and throw fb::Error with nothing changed.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

namespace fb {
class Attachment;
}
class ManejadorAgenda;
struct CitaAgenda;

class ReglasCalendario {
public:
    // The day's notes have one row per hour, these two included.
    static constexpr int PrimeraHora = 8;
    static constexpr int UltimaHora = 20;

    // "Si" and "No" stay; anything else typed into the notes' Avisa column becomes "Si".
    static QString ValorAvisa(const QString& Valor);
    // The due-dates week: from the Sunday on or before the day to the Sunday after it.
    static void SemanaVencimientos(const QDate& Dia, QDate& Desde, QDate& Hasta);

    // The statements of the lists, for the day given.
    static SentenciaSQL SentenciaAgendaDia(const QDate& Dia);
    static SentenciaSQL SentenciaPendientes(const QDate& Dia);
    // The provisioning list: the day's orders, one row per article with its units summed.
    static SentenciaSQL SentenciaAprovisionamiento(const QDate& Dia);
    static SentenciaSQL SentenciaVencimientos(const QDate& Dia);

    // The day's hour rows when it has none, all of them or none; the rows made.
    static int CreaHorasDia(fb::Attachment& Db, const QDate& Dia);

    // The user's appointments into the manager, those it does not hold yet, under the schedule
    // name given; the ones added. A row without a valid start is left out, logged.
    static int CargaAsuntos(fb::Attachment& Db, qint32 Usuario, const QString& Agenda, ManejadorAgenda& Manejador);
    // Inserts the user's appointment, or updates it when the user has it already.
    static void GrabaAsunto(fb::Attachment& Db, qint32 Usuario, const CitaAgenda& Cita);
    // Deletes the user's appointment; whether a row went.
    static bool BorraAsunto(fb::Attachment& Db, qint32 Usuario, const QString& Identificador);

    // The time text of the appointments' columns ("10:30:00") and back ("9:30" is read too);
    // an invalid time when the text is none.
    static QString TextoHora(const QTime& Hora);
    static QTime HoraDeTexto(const QString& Texto);
};
