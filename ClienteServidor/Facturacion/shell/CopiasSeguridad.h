// Backups of the open company database (gbak, packed into a weekday zip archive, copied into the
// extra folders), their restore, and the version undo that makes the next start adjust the schema.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "IBObjetos/db/Services.h"

class TDMFactu;

class CopiasSeguridad {
public:
    explicit CopiasSeguridad(TDMFactu& dm);

    // "EMPRESA_Martes" for "EMPRESA.FDB" on a Tuesday.
    static QString NombreBase(const QString& BaseDatos, const QDate& Dia);
    // The weekday archive in a folder: the folder with or without its final "/" or "\", and the
    // base name upper-cased + ".ZIP", as the save dialog proposes it. Empty for an empty folder.
    static QString RutaArchivo(const QString& Carpeta, const QString& NombreBase);
    // From an archive's file name, the backup inside it and the database it restores:
    // "EMPRESA_MARTES.ZIP" gives "EMPRESA_MARTES.GBK" and "EMPRESA.FDB". False when the name has
    // no "_" before its first ".", as no archive of ours does.
    static bool NombresRestauracion(const QString& ArchivoZip, QString& Copia, QString& BaseDatos);

    // Modo 0 on demand, 3 automatic; the same work. True when the archive was written and the
    // date recorded; every failure is told to the user and records no date.
    bool CopiaSeguridadDiaria(int Modo);
    // The menu command: the right "Copia Seguridad" when ConDerecho, then the confirmation text.
    void MenuCopiaSeguridad(bool ConDerecho, const QString& Confirmacion);

    // Whether the automatic backup at start is due on this computer today.
    bool CopiaAutomaticaPendiente();
    // The start-up and change-of-company check: runs the backup in automatic mode when due.
    void CompruebaCopiaAutomatica();

    // The restore command: right "Restaura Copia", archive chosen, target shown and confirmed.
    // True when the database was restored and reconnected.
    bool MRestauraCopiaSeguridad();
    bool Restaura(const QString& ArchivoZip);
    // The database a restore of the archive replaces: the server folder + its database file.
    QString DestinoRestauracion(const QString& ArchivoZip) const;

    // The version undo: right "Anula Version", the confirmation when Confirma; ends the program.
    void AnulaVersion(bool Confirma);

    // Dialog hooks (a test answers them): the save dialog of a missing archive and the restore's
    // open dialog. Empty result: cancelled.
    std::function<QString(const QString& Propuesto)> PideArchivoCopia;
    std::function<QString()> PideArchivoRestaura;
    // The main window's caption after a restore; unset, nobody is told.
    std::function<void(const QString& Titulo)> PonTitulo;

    // gbak; the administrator's credentials are put in before each run. Tests point it elsewhere.
    fb::Services Servicios;

private:
    // Runs the tool's work with the embedded database let go, and connects again whatever happens.
    // The failure's text; empty when it went through.
    QString SinConexion(const std::function<void()>& Trabajo);
    bool Reconecta();
    // The extra copy folders, read from the configuration.
    QStringList CarpetasExtra();
    void GrabaFechaCopia(const QString& Fecha);
    bool Autorizado(const QString& Derecho);

    TDMFactu& dm_;
};
