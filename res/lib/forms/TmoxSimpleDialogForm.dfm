object moxSimpleDialogForm: TmoxSimpleDialogForm
  BorderStyle = bsDialog
  Caption = 'moxSimpleDialogForm'
  ClientHeight = 244
  ClientWidth = 401
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Position = poScreenCenter
  Scaled = False
  object Buttons: TmoxDialogButtons
    Left = 0
    Top = 208
    Width = 401
    Height = 36
  end
end
