// The rules of the company data form, without the window: its items of "Configuracion" (user
// "SYSDBA", one value per company) for the standard and the laboratory page, read and written
// through the parameter store of the main data module; the SMS password kept protected; the tax
// office and activity lists of the program's folder; the page cycle and the mail-domain warning.
//
// Values travel as the screen shows them, by control name: a list as the text of its entry, a
// field as its text (the password in clear, as typed).
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

class TDMFactu;
class TIBAplicacion;

class ReglasEmpresas {
public:
    enum class Modo { Dalmuro, Kestrima };
    enum class Tipo {
        Texto,
        Lista,  // the text of the chosen entry
        Clave   // a password to send on: stored protected, shown masked
    };
    struct ItemEmpresa {
        QString Control;  // "ENombreEmpresa"
        QString Item;     // "NOMBREEMPRESA"
        Tipo Clase = Tipo::Texto;
        QStringList Entradas;  // fixed entries of a list; empty: filled from a file
        int Longitud = 0;      // characters a field takes; 0: any
    };
    using ValoresEmpresa = std::map<QString, QString>;

    struct EntradaTabla {
        QString Codigo;
        QString Nombre;
    };

    explicit ReglasEmpresas(TDMFactu& dm);

    // The items of the mode's pages.
    static const std::vector<ItemEmpresa>& Items(Modo modo);
    static const ItemEmpresa* BuscaItem(Modo modo, const QString& control);

    // The values stored, with "110" and "25" in empty port fields. Throws what the store throws.
    ValoresEmpresa Lee(Modo modo);
    // Writes every item of the mode in one transaction: all or none. Throws on failure (nothing
    // written). Items absent from the values are written empty.
    void Graba(Modo modo, const ValoresEmpresa& valores);

    // The items under "SYSDBA", committed together; throws with nothing written.
    static void GrabaItems(TIBAplicacion& ap, const std::vector<std::pair<QString, QString>>& items);
    // The main data module's parameter store; throws when the company is not connected.
    static TIBAplicacion& Almacen(TDMFactu& dm);

    // A list's entry for a stored text: equal regardless of case, else the first.
    static QString ValorLista(const QStringList& entradas, const QString& guardado);
    // The stored form of the password: the one read back when it was not changed, protected when
    // typed anew, empty when cleared. Throws core::ErrorSecreto when it cannot be protected.
    QString ClaveAGuardar(const QString& pantalla) const;

    // ---- The lists of "Admon.Tab" and "Epigrafe.Tab": the empty entry, then one per line
    // (characters 1 to 5 the code, from 6 on the name, at most 100), lines opening with a blank
    // skipped. A missing or unreadable file gives the empty entry alone.
    static std::vector<EntradaTabla> LeeTabla(const QString& fichero);
    // The first entry whose name holds the text regardless of case; -1 when none does.
    static int BuscaNombre(const std::vector<EntradaTabla>& tabla, const QString& texto);

    // ---- Pages: company page, then "TabFiscales", "TabOtros" and back; other pages stay.
    static QString SiguientePagina(const QString& pagina);

    // The mail providers named in the domain ("HOTMAIL", "GMAIL", "TERRA"), in that order.
    static QStringList ServidoresNoValidos(const QString& dominio);

    // The company papers of the documents list and the description each is stored under.
    static QStringList Documentos();
    static QString DescripcionDocumento(const QString& documento);

    // The company selection's cached list goes, so that it is built again with the new name.
    static void BorraListaEmpresas();

    static QString PuertoPop3Defecto() { return QStringLiteral("110"); }
    static QString PuertoSmtpDefecto() { return QStringLiteral("25"); }

private:
    TDMFactu& dm_;
    QString claveLeida_;     // the password as it was stored
    QString clavePantalla_;  // and as it was shown
};
