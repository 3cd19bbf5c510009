// Image lists in form resources: their images are the binary property "Bitmap".
#include <gtest/gtest.h>

#include <memory>

#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"

namespace {

class ImageListResource : public ::testing::Test {
protected:
    // Registering the classes once for the whole suite lets ObjectTextToComponent create TForm and
    // TImageList by their names from the text.
    static void SetUpTestSuite() { RegisterClasses<TForm, TImageList>(); }

    // Only pixel 0,0 is made transparent, so its alpha after a round trip shows whether the mask
    // was kept. The rest carries the colour.
    static QImage Filled(QColor Color, int Width = 16, int Height = 16) {
        QImage image(Width, Height, QImage::Format_ARGB32);
        image.fill(Color);
        image.setPixelColor(0, 0, Qt::transparent);
        return image;
    }
    // The root returned by ObjectTextToComponent is wrapped, so it is freed together with the
    // components it owns when the test ends.
    static std::unique_ptr<TComponent> Read(const String& Text) {
        return std::unique_ptr<TComponent>(ObjectTextToComponent(Text));
    }
};

TEST_F(ImageListResource, TheImagesAreWrittenAndReadBackWithTheirMasksAndOverlays) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("ImagesForm");
    auto* list = new TImageList(form.get());
    list->SetName("ilImages");
    list->SetWidth(16);
    list->SetHeight(12);
    const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
    TIcon icon;
    for (QColor color : colors) {
        icon.SetImage(Filled(color, 16, 12));
        list->AddIcon(&icon);
    }
    // Image 2 is made an overlay. The assertion requires this to succeed, since the drawing check
    // further down depends on it.
    ASSERT_TRUE(list->Overlay(2, 0));
    const String text = ComponentToObjectText(form.get());
    EXPECT_TRUE(text.contains("Bitmap = {")) << text.toStdString();
    // Read after the first is gone, the copy has the resource's name.
    form.reset();
    auto root = Read(text);
    auto* copy = qobject_cast<TImageList*>(root->FindComponent("ilImages"));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->Width(), 16);
    EXPECT_EQ(copy->Height(), 12);
    for (int i = 0; i < 3; ++i) {
        // Pixel 5,5 lies inside the image and away from the transparent corner, so it must hold
        // the colour the icon was filled with.
        EXPECT_EQ(copy->Image(i).pixelColor(5, 5), colors[i]) << i;
        EXPECT_EQ(copy->Image(i).pixelColor(0, 0).alpha(), 0) << "the mask survives, image " << i;
    }
    // The overlay is kept: image 0 drawn with overlay 1 shows image 2 over it.
    TBitmap target;
    target.SetWidth(16);
    target.SetHeight(12);
    copy->DrawOverlay(target.Canvas(), 0, 0, 0, 0);
    EXPECT_EQ(target.Canvas()->Pixels(5, 5), clBlue);
    // Writing the copy out again gives exactly the same text, so reading loses nothing the writer
    // produced.
    EXPECT_EQ(ComponentToObjectText(root.get()), text);
}

TEST_F(ImageListResource, AnEmptyListWritesNoBitmap) {
    TForm form(nullptr);
    form.SetName("EmptyForm");
    (new TImageList(&form))->SetName("ilNone");
    // The list has no images, so no Bitmap property is written at all, not even an empty one.
    EXPECT_FALSE(ComponentToObjectText(&form).contains("Bitmap"));
}

TEST_F(ImageListResource, DataThatIsNoImageListIsRefusedWithItsPlace) {
    const char* const bad[] = {
        "{00}",                                   // too short
        "{4D58494C01000000}",                     // cut after the version
        "{414243440100000010000000100000000000}", // another magic
        // a list of 2^20 by 2^20 images
        "{4D58494C01000000000010000000100001000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"
        "F"
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF}",
    };
    for (const char* data : bad) {
        const String text =
            QString("object BadForm: TForm\n  object ilBad: TImageList\n    Bitmap = %1\n  end\nend\n")
                .arg(QString::fromLatin1(data));
        try {
            Read(text);
            // Reaching this line means the data was accepted, so the case fails.
            ADD_FAILURE() << "read " << data;
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains("image list's bitmap data is not valid"))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("line 3")) << e.Message().toStdString();
        }
    }
}

} // namespace
