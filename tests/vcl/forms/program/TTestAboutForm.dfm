object TestAboutForm: TTestAboutForm
  Left = 0
  Top = 0
  Width = 260
  Height = 120
  BorderStyle = bsDialog
  Caption = 'About'
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  Position = poScreenCenter
  TextHeight = 13
  object lbAbout: TLabel
    Left = 16
    Top = 16
    Width = 220
    Height = 13
    AutoSize = False
    Caption = 'Orders, a test program'
  end
  object btOk: TButton
    Left = 90
    Top = 56
    Width = 75
    Height = 25
    TabOrder = 0
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
end
