/*
 * Pins down the behaviour of the Cripto codecs: unpadded URL-safe Base64 that also reads the
 * standard alphabet and padding, and Base32 that is strict about its alphabet but tolerant of
 * case, separators and padding. It also covers the random byte source, ErroDeCripto equality and
 * the escaping done by textoParaRegistro. Each codec gets known vectors, a round trip over every
 * byte value, and a table of inputs that must fail, where codigoDoErro runs the call and yields
 * the code of the error it throws.
 */
#include "core/Codecs.h"
#include "core/TextoParaRegistro.h"

#include "support/ErroEsperado.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

using namespace Qt::StringLiterals;

using Testes::codigoDoErro;

namespace {

// Builds the 256 byte values 0 to 255 in order, so round trips cover NUL and high bytes that the
// C-string vectors cannot hold.
QByteArray todosOsBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(static_cast<char>(i));
    return b;
}

struct Vetor {
    const char *bytes;
    const char *texto;
};

} // namespace

// RFC 4648 section 10, written without the padding this system never emits.
TEST(Base64URL, VetoresDaRfc4648SemPreenchimento)
{
    const Vetor vetores[] = {{"", ""},         {"f", "Zg"},         {"fo", "Zm8"},       {"foo", "Zm9v"},
                             {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"}};
    for (const Vetor &v : vetores) {
        SCOPED_TRACE(v.bytes);
        EXPECT_EQ(Cripto::codificarBase64URL(v.bytes), QString::fromLatin1(v.texto));
        EXPECT_EQ(Cripto::decodificarBase64URL(QString::fromLatin1(v.texto)), QByteArray(v.bytes));
    }
}

TEST(Base64URL, UsaOAlfabetoSeguroParaURLESemIgual)
{
    // 0xfb 0xff splits into the six-bit groups 62, 63 and 60 (the last padded with two zero bits),
    // so '-' and '_' must stand where '+' and '/' would; 0xfb 0xef gives 62, 62, 60.
    EXPECT_EQ(Cripto::codificarBase64URL(QByteArray::fromHex("fbff")), u"-_8");
    EXPECT_EQ(Cripto::codificarBase64URL(QByteArray::fromHex("fbef")), u"--8");
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const QString texto = Cripto::codificarBase64URL(QByteArray(n, '\xff'));
        // Unpadded length is 4n/3 rounded up: n = 1 gives 2, n = 4 gives 6.
        EXPECT_EQ(texto.size(), (4 * n + 2) / 3);
        EXPECT_FALSE(texto.contains(u'='));
    }
}

TEST(Base64URL, TodosOsBytesVoltamIguais)
{
    const QByteArray bytes = todosOsBytes();
    // Starting at 0, 1 and 2 leaves 256, 255 and 254 bytes, whose remainders mod 3 are 1, 0 and 2,
    // so each kind of final group is exercised.
    for (qsizetype inicio = 0; inicio < 3; ++inicio) {
        SCOPED_TRACE(inicio);
        const QByteArray parte = bytes.sliced(inicio);
        EXPECT_EQ(Cripto::decodificarBase64URL(Cripto::codificarBase64URL(parte)), parte);
    }
}

TEST(Base64URL, DecodificaTextosAceitos)
{
    // Padding is optional and any number of trailing '=' is accepted, '+' and '/' decode like '-'
    // and '_', and text made only of '=' decodes to nothing.
    const struct {
        const char *texto;
        QByteArray bytes;
    } casos[] = {
        {"YQ", "a"},
        {"YQ==", "a"},
        {"YR", "a"}, // leftover bits that are not zero are ignored
        {"YWI", "ab"},
        {"YWJ", "ab"},
        {"YQ=====", "a"},
        {"", ""},
        {"=", ""},
        {"====", ""},
        {"-_8", QByteArray::fromHex("fbff")},
        {"+/8", QByteArray::fromHex("fbff")},
        {"+/8=", QByteArray::fromHex("fbff")},
        {"Zm9vYmFy", "foobar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Cripto::decodificarBase64URL(QString::fromLatin1(c.texto)), c.bytes);
    }
}

TEST(Base64URL, TextoInaceitavelLancaBase64Invalido)
{
    // Rejected: a final group of one character (only six bits), '=' before or between data,
    // whitespace anywhere, punctuation, and any non-ASCII character, fullwidth look-alikes and
    // characters outside the BMP included.
    const QString casos[] = {
        u"Y"_s,          u"YWJjZ"_s,   u"Y==="_s,      u"YQ=Q"_s,   u"=YQ"_s,     u"YW Jj"_s,
        u" YWJj"_s,      u"YWJj\n"_s,  u"YW.j"_s,      u"YWJ\u00e7"_s, u"\uff39\uff37\uff2a\uff4a"_s,
        u"YWJj\U0001F600"_s,
    };
    for (const QString &texto : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(codigoDoErro([&] { return Cripto::decodificarBase64URL(texto); }), u"base64-invalido");
    }
}

// RFC 4648 section 10, again without padding.
TEST(Base32, VetoresDaRfc4648SemPreenchimento)
{
    const Vetor vetores[] = {{"", ""},          {"f", "MY"},          {"fo", "MZXQ"},         {"foo", "MZXW6"},
                             {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI"}, {"abc", "MFRGG"}};
    for (const Vetor &v : vetores) {
        SCOPED_TRACE(v.bytes);
        EXPECT_EQ(Cripto::codificarBase32(v.bytes), QString::fromLatin1(v.texto));
        // The empty vector is only encoded: decoding empty Base32 text is an error, as the first
        // rejected case below shows.
        if (*v.texto) {
            EXPECT_EQ(Cripto::decodificarBase32(QString::fromLatin1(v.texto)), QByteArray(v.bytes));
        }
    }
    // 20 bytes are 160 bits, exactly 32 five-bit characters, with no padding added.
    EXPECT_EQ(Cripto::codificarBase32(QByteArray(20, '\0')).size(), 32);
}

TEST(Base32, TodosOsBytesVoltamIguais)
{
    const QByteArray bytes = todosOsBytes();
    // Starting at 0 to 4 leaves 256 down to 252 bytes, covering all five remainders mod 5.
    for (qsizetype inicio = 0; inicio < 5; ++inicio) {
        SCOPED_TRACE(inicio);
        const QByteArray parte = bytes.sliced(inicio);
        EXPECT_EQ(Cripto::decodificarBase32(Cripto::codificarBase32(parte)), parte);
    }
}

TEST(Base32, DecodificacaoTolerante)
{
    // Case, spaces, hyphens, '=' anywhere and Unicode whitespace are ignored; leftover bits short
    // of a byte are dropped, so one character (five bits) gives no bytes and nine (45 bits) give
    // five.
    const struct {
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {u"mfrgg"_s, "abc"},
        {u"MfRgG"_s, "abc"},
        {u"MF RG-G"_s, "abc"},
        {u"MFRGG==="_s, "abc"},
        {u"=M=F=R=G=G="_s, "abc"},
        {u"MF\tRG\r\nG"_s, "abc"},
        {u"MF\u00a0RG\u2003G\u2028"_s, "abc"}, // Unicode spaces and separators too
        {u"MZXW6YTBOI======"_s, "foobar"},
        {u"M"_s, ""}, // fewer than eight bits: no bytes, no error
        {u"MZXW6YTBO"_s, "fooba"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(Cripto::decodificarBase32(c.texto), c.bytes);
    }
}

TEST(Base32, TextoInaceitavelLancaBase32Invalido)
{
    // Text with no alphabet character left once the ignored ones are gone is an error, as are the
    // digits 0, 1, 8 and 9, punctuation, and any non-ASCII letter.
    const QString casos[] = {
        u""_s, u"   "_s, u"-=- \n"_s, u"MFRG1"_s, u"MFRG0"_s, u"MFRG8"_s, u"MFRG9"_s, u"MFRG!"_s,
        u"MFRG\u00c9"_s,
        // Letters whose Unicode upper case is ASCII must not sneak into the alphabet.
        u"MFRG\u00df"_s, u"MFRG\u0131"_s, u"MFRG\u017f"_s, u"MFRG\ufb00"_s,
        u"\uff2d\uff26\uff32\uff27\uff27"_s, u"MFRG\U0001D400"_s,
    };
    for (const QString &texto : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(codigoDoErro([&] { return Cripto::decodificarBase32(texto); }), u"base32-invalido");
    }
}

TEST(BytesAleatorios, DaOTamanhoPedido)
{
    EXPECT_TRUE(Cripto::bytesAleatorios(0).isEmpty());
    EXPECT_EQ(Cripto::bytesAleatorios(12).size(), 12);
    // Two 16-byte draws are expected to differ; an equal pair has a chance of 2^-128.
    EXPECT_NE(Cripto::bytesAleatorios(16), Cripto::bytesAleatorios(16));
}

TEST(ErroDeCripto, IgualdadePeloCodigo)
{
    // Equality compares only the code, and what() returns that code as its text.
    EXPECT_EQ(ErroDeCripto(u"kdf-fraco"_s), ErroDeCripto(u"kdf-fraco"_s));
    EXPECT_FALSE(ErroDeCripto(u"kdf-fraco"_s) == ErroDeCripto(u"sal-invalido"_s));
    EXPECT_STREQ(ErroDeCripto(u"sal-invalido"_s).what(), "sal-invalido");
}

TEST(TextoParaRegistro, NadaInvisivelFicaCruEOTextoTemLimite)
{
    const struct {
        std::u16string_view texto;
        const char *esperado;
        qsizetype limite = 200;
    } casos[] = {
        {u"a\x01\n\r\t\x1b\x7f\x85", "a\\x01\\n\\r\\t\\e\\x7f\\x85"},              // C0, DEL, C1
        {u"\x2028\x2029\x202e\x061c", "\\u{2028}\\u{2029}\\u{202e}\\u{061c}"},    // separators, bidi
        {u"\x200b\xfeff\xad\U000E0001", "\\u{200b}\\u{feff}\\xad\\u{e0001}"},     // zero width, BOM, SHY, tag
        {u"a\xd83d" "b\xdc00", "a\\u{d83d}b\\u{dc00}"},                           // lone surrogates
        {u"Ação 😀 C:\\", "Ação 😀 C:\\\\"},
        {u"abc", "abc", 3},
        {u"abcd", "abc…", 3},
        {u"ab\x202e" "cd", "ab\\u{202e}…", 3},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.esperado);
        // Built from raw UTF-16 code units so the lone surrogates of the fourth case reach the
        // function unchanged.
        const QString texto = QString::fromUtf16(caso.texto.data(), caso.texto.size());
        EXPECT_EQ(textoParaRegistro(texto, caso.limite), QByteArray(caso.esperado));
    }
}
