object moxSimpleDialogForm: TmoxSimpleDialogForm
  Left = 0
  Top = 0
  Width = 401
  Height = 244
  BorderStyle = bsDialog
  Caption = 'moxSimpleDialogForm'
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  Position = poScreenCenter
  Scaled = False
  TextHeight = 13
  object Buttons: TmoxDialogButtons
    Left = 0
    Top = 208
    Width = 401
    Height = 36
    TabOrder = 0
  end
end
