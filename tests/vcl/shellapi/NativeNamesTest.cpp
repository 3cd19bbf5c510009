// File names with any bytes: decoding and encoding give back every byte, and valid UTF-8 is what Qt's
// own conversion gives.
#include <QFile>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vcl/sysutils/NativeNames.h"

using namespace mox::sysutils;

TEST(NativeNames, EveryByteSequenceRoundTrips) {
    for (const QByteArray& name :
         {QByteArray("plain"), QByteArray("caf\xc3\xa9"), QByteArray("\xff\xfe"), QByteArray("a\x80z"),
          QByteArray("\xc3"), QByteArray("\xe2\x82"), QByteArray("\xed\xa0\x80"), QByteArray("\xc0\xaf"),
          QByteArray("\xf4\x90\x80\x80"), QByteArray("\xf0\x9f\x98\x80 smile"), QByteArray("new\nline")}) {
        EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << name.toHex().toStdString();
    }
}

TEST(NativeNames, ValidUtf8IsDecodedAsQtDecodesIt) {
    for (const QByteArray& name : {QByteArray("caf\xc3\xa9"), QByteArray("\xf0\x9f\x98\x80"), QByteArray("a b")}) {
        EXPECT_EQ(DecodeFileName(name), QFile::decodeName(name));
        EXPECT_FALSE(HasRawBytes(DecodeFileName(name)));
    }
    EXPECT_TRUE(HasRawBytes(DecodeFileName("bad\xff")));
}
