object dm: Tdm
  OnCreate = DataModuleCreate
  object afAppIni: TmoxAppIniFile
    IniFileName = 'Software\MoxLibrary\Demo'
  end
  object ilLogo: TImageList
    Height = 32
    Width = 32
  end
  object ilLogo16: TImageList
  end
  object ilImages: TImageList
  end
end
