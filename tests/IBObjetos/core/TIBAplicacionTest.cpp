// The parameter store on a real "Configuracion" table.
#include <gtest/gtest.h>

#include <QObject>

#include "IBObjetos/core/ComponentesEntrada.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBCompilador.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "tests/IBObjetos/core/ConfiguracionPrueba.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Wraps the configuration test base and adds direct access to the Configuracion table, so each
// test can compare what ap reads and writes with the rows actually committed.
struct Configuracion : pruebas::ConfiguracionPrueba {
    Configuracion() : pruebas::ConfiguracionPrueba(true) {}
    // Inserts and commits in a transaction of its own, without going through ap, so a test can set
    // up rows that ap did not write.
    void fila(const QString& usuario, const QString& item, const QString& valor) {
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("insert into Configuracion (Usuario, CodigoItem, ValorItem) values (:U, :I, :V)");
        s.param("U").setString(usuario);
        s.param("I").setString(item);
        s.param("V").setString(valor);
        s.execQuery();
        t.commit();
    }
    // The committed rows, as another transaction sees them: "USUARIO|ITEM|VALOR".
    QStringList filas() {
        // The rows are read in a new transaction, so rows that ap has written but not yet
        // committed do not show up.
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("select Usuario, CodigoItem, ValorItem from Configuracion order by 1, 2");
        QStringList l;
        for (s.execQuery(); !s.eof(); s.next())
            l << s.field(0).asString() + "|" + s.field(1).asString() + "|" + s.field(2).asString();
        t.commit();
        return l;
    }
    // LeeValor and GrabaValor act on the Usuario, CodigoItem and ValorItem already stored in ap,
    // so these helpers fill those in before each call.
    QString lee(const QString& usuario, const QString& item) {
        ap.Usuario = usuario;
        ap.CodigoItem = item;
        return ap.LeeValor();
    }
    void graba(const QString& usuario, const QString& item, const QString& valor) {
        ap.Usuario = usuario;
        ap.CodigoItem = item;
        ap.ValorItem = valor;
        ap.GrabaValor();
    }
};

// The fakes derive from QObject because GrabaControl and LeeControl take a QObject*; each fake
// holds its value in a public field for the test to set and check.
class EditFalso : public QObject, public core::EntradaEditGet {
public:
    QString texto;
    QString Texto() const override { return texto; }
    void RestauraTexto(const QString& t) override { texto = t; }
};

class ComboFalso : public QObject, public core::EntradaXComboGet {
public:
    QStringList items;
    int indice = -1;
    int ItemIndex() const override { return indice; }
    void PonItemIndex(int i) override { indice = i; }
    QStringList Items() const override { return items; }
};

class EquisFalso : public QObject, public core::EntradaEquisGet {
public:
    bool marcado = false;
    bool Marcado() const override { return marcado; }
    void PonMarcado(bool m) override { marcado = m; }
};

}  // namespace

TEST(TIBAplicacion, LeeValorDelUsuarioYSiNoDeCualquiera) {
    Configuracion c;
    c.fila("SYSDBA", "IVA1", "7");
    c.fila("ANA", "ENTRADA", "3");
    c.fila("SYSDBA", "ENTRADA", "1");
    c.fila("PEPE", "SOLOPEPE", "x");
    struct Caso {
        const char* usuario;
        const char* item;
        const char* valor;
    };
    // The search is case-insensitive: the user's own row comes first, then the row of any other
    // user, and a missing item gives an empty value.
    const Caso casos[] = {
        {"ANA", "Iva1", "7"},          // only the company row: it answers for everyone
        {"ana", "entrada", "3"},       // the user's own row wins, whatever the case
        {"sysdba", "Entrada", "1"},
        {"LUIS", "SoloPepe", "x"},     // another user's row is the fall-back too
        {"ANA", "NoExiste", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(k.usuario, k.item).toStdString());
        // A value left over from the previous read must not survive a missing item.
        c.ap.ValorItem = "resto";
        EXPECT_EQ(c.lee(k.usuario, k.item), k.valor);
        EXPECT_EQ(c.ap.ValorItem, k.valor);
    }
    EXPECT_TRUE(c.tabla.active());  // reads leave the table open
    c.ap.CierraConfiguracion();
    EXPECT_FALSE(c.tabla.active());
}

// GrabaValor stores the user and item upper-cased and the value as given, keeps the write pending
// until CierraConfiguracion, and updates the existing row for the same user and item.
TEST(TIBAplicacion, GrabaValorEnMayusculasSobreLaMismaFila) {
    Configuracion c;
    c.ap.AbreConfiguracion();
    c.graba("sysdba", "AlbaranCV", "Si");
    EXPECT_TRUE(c.filas().isEmpty());  // nothing committed until the table is closed
    EXPECT_EQ(c.lee("SYSDBA", "ALBARANCV"), "Si");  // but the open table already sees it
    c.ap.CierraConfiguracion();
    EXPECT_EQ(c.filas(), QStringList{"SYSDBA|ALBARANCV|Si"});

    c.graba("SysDba", "albarancv", "No");  // opens the table itself
    c.graba("ana", "albarancv", "Si");     // another user: a row of its own
    c.ap.CierraConfiguracion();
    EXPECT_EQ(c.filas(), QStringList({"ANA|ALBARANCV|Si", "SYSDBA|ALBARANCV|No"}));

    // A row written by hand in mixed case is still the user's row, and comes out upper-cased.
    c.fila("Pepe", "Entrada", "1");
    c.graba("PEPE", "ENTRADA", "2");
    c.ap.CierraConfiguracion();
    EXPECT_TRUE(c.filas().contains("PEPE|ENTRADA|2"));
    EXPECT_EQ(c.filas().size(), 3);
}

TEST(TIBAplicacion, UsuarioEItemSeCortanAlPonerlos) {
    Configuracion c;
    c.ap.Usuario = "administradorgeneral";
    // The user is cut to 15 characters: "administradorgeneral" (20) becomes "administradorge".
    EXPECT_EQ(c.ap.Usuario.texto(), "administradorge");
    const QString largo = QString("Item").repeated(20);
    c.graba("administradorgeneral", largo, "v");
    c.ap.CierraConfiguracion();
    // The 80-character item is cut to its first 50 characters and then upper-cased.
    EXPECT_EQ(c.filas(), QStringList{"ADMINISTRADORGE|" + largo.left(50).toUpper() + "|v"});
}

TEST(TIBAplicacion, ValorRechazadoNoBloqueaLasEscriturasSiguientes) {
    Configuracion c;
    c.ap.AbreConfiguracion();
    // A 2049-character value is rejected with fb::Error, and the table must return to Browse so
    // that the 2048-character write that follows can still go through.
    EXPECT_THROW(c.graba("SYSDBA", "Largo", QString(2049, 'x')), fb::Error);
    EXPECT_EQ(c.tabla.state(), fb::DataSetState::Browse);
    c.graba("SYSDBA", "Corto", QString(2048, 'y'));
    EXPECT_EQ(c.lee("SYSDBA", "Corto"), QString(2048, 'y'));
    c.ap.CierraConfiguracion();
    EXPECT_EQ(c.filas(), QStringList{"SYSDBA|CORTO|" + QString(2048, 'y')});
}

TEST(TIBAplicacion, GrabaYLeeControles) {
    Configuracion c;
    EquisFalso equis;
    ComboFalso combo;
    EditFalso edit;
    QObject otro;
    equis.marcado = true;
    combo.items = {"Barcelona", "Madrid", "Sevilla"};
    combo.indice = 1;
    edit.texto = "Línea 1";
    c.ap.Usuario = "ana";
    // A tick box is stored as "Si" or "No", a combo as the text of its selected item, and an edit
    // as its text.
    c.ap.GrabaControl(&equis, "Equis");
    c.ap.GrabaControl(&combo, "Combo");
    c.ap.GrabaControl(&edit, "Edit");
    c.ap.GrabaControl(&otro, "Otro");  // not an input component: nothing written
    equis.marcado = false;
    c.ap.GrabaControl(&equis, "EquisNo");
    combo.indice = -1;
    // A combo with no selection (index -1) stores an empty value.
    c.ap.GrabaControl(&combo, "ComboVacio");
    c.ap.CierraConfiguracion();
    EXPECT_EQ(c.filas(), QStringList({"ANA|COMBO|Madrid", "ANA|COMBOVACIO|", "ANA|EDIT|Línea 1",
                                      "ANA|EQUIS|Si", "ANA|EQUISNO|No"}));

    c.ap.LeeControl(&equis, "Equis");
    EXPECT_TRUE(equis.marcado);
    // A value stored from a combo can be read back into an edit, because only the text is stored.
    c.ap.LeeControl(&edit, "Combo");
    EXPECT_EQ(edit.texto, "Madrid");

    c.fila("ANA", "MINUSCULAS", "si");
    c.fila("ANA", "MAYUSCULAS", "SEVILLA");
    c.fila("ANA", "FUERA", "Bilbao");
    c.ap.LeeControl(&equis, "Minusculas");  // ticked only by "Si" exactly
    EXPECT_FALSE(equis.marcado);
    // Combo items match whatever the case, so "SEVILLA" selects index 2.
    c.ap.LeeControl(&combo, "Mayusculas");
    EXPECT_EQ(combo.indice, 2);
    c.ap.LeeControl(&combo, "Fuera");  // not among the items: the first one
    EXPECT_EQ(combo.indice, 0);
    ComboFalso sinItems;
    sinItems.indice = 5;
    // Against an empty item list the index becomes -1, whatever it was before.
    c.ap.LeeControl(&sinItems, "Fuera");
    EXPECT_EQ(sinItems.indice, -1);
}

// The compiler starts with SYSDBA as user, an empty password and a non-empty iSQL folder;
// CarpetaPrueba provides a test folder while it runs.
TEST(TIBCompilador, ValoresDePartida) {
    pruebas::CarpetaPrueba carpeta;
    TIBCompilador comp;
    EXPECT_EQ(comp.User, "SYSDBA");
    EXPECT_TRUE(comp.Password.isEmpty());  // the administrator's password comes from the settings
    EXPECT_FALSE(comp.ISqlDirectorio.isEmpty());
}
