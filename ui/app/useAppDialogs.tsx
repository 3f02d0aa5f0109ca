import { useState, type ReactNode } from 'react';
import { AboutDialog } from '../dialogs/AboutDialog';
import { SettingsDialog } from '../dialogs/SettingsDialog';
import { UpdateDialog } from '../dialogs/UpdateDialog';
import type { MenuHandlers } from './menuModel';
import type { ViewToggles } from './useViewToggles';

type AppDialog = 'settings' | 'about' | 'update' | null;

export interface AppDialogs {
  /** The app menu's rows: About, Check for Updates and Settings…. */
  handlers: Pick<MenuHandlers, 'onOpenAbout' | 'onCheckForUpdates' | 'onOpenSettings'>;
  /** One of these dialogs is open: the window's keys and the stage wait. */
  modalOpen: boolean;
  dialogs: ReactNode;
}

/** The application's own dialogs: settings, the about box with its licences, and updates. */
export function useAppDialogs(toggles: ViewToggles): AppDialogs {
  const [open, setOpen] = useState<AppDialog>(null);
  const close = () => setOpen(null);
  return {
    handlers: {
      onOpenAbout: () => setOpen('about'),
      onCheckForUpdates: () => setOpen('update'),
      onOpenSettings: () => setOpen('settings'),
    },
    modalOpen: open !== null,
    dialogs: (
      <>
        {open === 'settings' && (
          <SettingsDialog
            onClose={close}
            showIsoGuide={toggles.showIsoGuide}
            onToggleIsoGuide={toggles.toggleIsoGuide}
            isoSnap={toggles.isoSnap}
            onToggleIsoSnap={() => toggles.setIsoSnap(!toggles.isoSnap)}
          />
        )}
        {open === 'about' && <AboutDialog onClose={close} />}
        {open === 'update' && <UpdateDialog onClose={close} />}
      </>
    ),
  };
}
