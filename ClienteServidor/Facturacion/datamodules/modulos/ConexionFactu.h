// The main data module's connection and the workstation settings it opens with: the server and
// database from "Dalmuro.Ini", the database chosen when none is named, the company list, and the
// one auxiliary statement the lookups share.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace fb {
class Error;
}

class ConexionFactu {
public:
    ConexionFactu() = default;
    ConexionFactu(const ConexionFactu&) = delete;
    ConexionFactu& operator=(const ConexionFactu&) = delete;

    // The connection comes first, so that everything working on it is gone before it is.
    fb::Attachment DataFactu;
    fb::Transaction TransaccionAuxiliar{&DataFactu};
    fb::Statement SQLAuxiliar{&DataFactu, &TransaccionAuxiliar};

    // ---- Workstation settings ("Dalmuro.Ini", section [System]), database choice, connection.

    // Server prefix, server folder and database file from the ini; the defaults written on the
    // first start. Nothing when TagDataFactu is 1 ("Otra Unidad" fills them itself).
    void LeeIniSistema();
    void GuardaBaseDatosIni();
    // Each company's latest period file in DirectorioServidor; BaseDatos the first of them.
    void EligeBaseDatos();
    // What a failed connection tells the user: the database and the reason in plain words
    // (Firebird's own text goes to the log).
    static QString TextoErrorConexion(const QString& BaseDatos, const fb::Error& Error);
    // The company list: row 0 the header, then company name, database file and warehouses,
    // from "Empresas.Txt" or, when that no longer matches ListaBasesDatos, from each database.
    void MontaListaEmpresas(QList<QStringList>& Rejilla);

    // The database name for a server prefix and file: joined by "/" when the prefix has one,
    // else by "\" when it has that; with neither, the previous name stays.
    static QString NombreBaseDatos(const QString& Servidor, const QString& Base, const QString& Anterior);
    // The ini read: the shared-documents copy when it exists, else the old one in the system
    // folder when that exists, else the shared-documents copy (which is where the defaults go).
    QString FicheroIni() const;
    // The same file, for those who read the workstation's settings before the modules exist.
    static QString FicheroIniSistema();

    // What the platform kept in DataFactu's Tag: 1 while "Otra Unidad" re-runs the start-up.
    int TagDataFactu = 0;
    // Set when a routine has decided that the program must end; the shell ends it.
    bool FinAplicacion = false;
    // Marks the end and, when the main loop is running, ends it.
    void TerminaAplicacion();

    // The Windows folder has no counterpart here: no old ini is copied from it, so it stays empty.
    QString DirectorioWindows;
    QString ServidorInterBase;
    QString DirectorioServidor;
    QStringList ListaBasesDatos;
};
