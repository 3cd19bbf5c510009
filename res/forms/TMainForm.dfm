object MainForm: TMainForm
  Left = 120
  Top = 80
  Width = 860
  Height = 620
  Caption = 'Mox Library Demo'
  Color = clAppWorkSpace
  FormStyle = fsMDIForm
  Menu = MainMenu1
  Position = poDefault
  WindowMenu = Windows1
  OnCreate = FormCreate
  object sbStatus: TStatusBar
    SimplePanel = True
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Tools1: TMenuItem
        Action = acTools
      end
      object Controls1: TMenuItem
        Action = acControls
      end
      object DBControls1: TMenuItem
        Action = acDBControls
      end
      object DBAccess1: TMenuItem
        Action = acDBAccess
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Action = acClose
      end
    end
    object Windows1: TMenuItem
      Caption = '&Windows'
      object Tile1: TMenuItem
        Caption = '&Tile'
        OnClick = Tile1Click
      end
      object Cascade1: TMenuItem
        Caption = '&Cascade'
        OnClick = Cascade1Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
    end
  end
  object acActionList: TActionList
    object acClose: TAction
      Caption = 'E&xit'
      Hint = 'Exit application'
      OnExecute = acCloseExecute
    end
    object acTools: TAction
      Caption = 'MOX &Tools'
      Hint = 'Tools'
      OnExecute = acToolsExecute
    end
    object acControls: TAction
      Caption = 'MOX &Controls'
      Hint = 'Controls'
      OnExecute = acControlsExecute
    end
    object acDBControls: TAction
      Caption = 'MOX &Data Controls'
      Hint = 'Data Controls'
      OnExecute = acDBControlsExecute
    end
    object acDBAccess: TAction
      Caption = 'MOX Data &Access'
      Hint = 'Data Access'
      OnExecute = acDBAccessExecute
    end
  end
  object psStore: TmoxPropStorage
    AppIniFile = dm.afAppIni
    StoredProps.Strings = (
      'Left'
      'Top'
      'Height'
      'Width')
  end
  object aeEvents: TApplicationEvents
    OnHint = aeEventsHint
  end
end
