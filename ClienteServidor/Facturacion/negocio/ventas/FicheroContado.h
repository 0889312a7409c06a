// "DatosContado.Txt", the one carrier of a cash customer between the screens that take it and the
// closing that turns a ticket into a document: one value per line in the Windows code page, each
// line ended by CR LF, no header. The end-of-ticket window writes seven lines, the cash-customer
// dialog three; the closing reads the first three, cut to the widths of the Contado row.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace FicheroContado {

inline constexpr const char* kNombre = "DatosContado.Txt";
inline constexpr int kNif = 15, kDenominacion = 40, kDireccion = 40;

// The cash customer as typed on the end-of-ticket window's page.
struct TLineasContado {
    QString Nif, Denominacion, Direccion, Postal, Poblacion, Provincia, Pais;
};

// What the closing reads: Hay when there was a file; the texts cut.
struct TContadoLeido {
    bool Hay = false;
    QString Nif, Denominacion, Direccion;
};

// The file in a folder ("" or a folder ending without "/" both work).
QString Ruta(const QString& Carpeta);
// The file in the program's temporary folder.
QString RutaPrograma();

// The bytes of the file: each line in Windows-1252 (a character it lacks becomes "?"), ended by
// CR LF.
QByteArray Texto(const QStringList& Lineas);
QByteArray TextoVentana(const TLineasContado& d);
QByteArray TextoDialogo(const QString& Nif, const QString& Denominacion, const QString& Direccion);

// Replaces the whole file (written aside and put in place); throws std::runtime_error with the
// system's input/output error when it cannot.
void Escribe(const QString& Fichero, const QByteArray& Bytes);
// Lines 1 to 3 cut to 15, 40 and 40 characters; Hay false when there is no file to read.
TContadoLeido Lee(const QString& Fichero);
// Removes the file once read into a document; a missing file is no error.
void Borra(const QString& Fichero);

}  // namespace FicheroContado
