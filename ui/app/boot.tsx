import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { runBatch } from '../io/batchRunner';
import { ContextMenuProvider } from '../chrome/ContextMenuProvider';
import { EditorRoot } from './EditorRoot';
import { KeymapShortcuts } from './KeymapShortcuts';
import { SettingsProvider } from './SettingsProvider';

/**
 * Starts the interface: a batch run is handed to the batch runner and mounts nothing (the process
 * ends when the run does); otherwise the editor mounts into the page's root element.
 */
export async function boot(): Promise<void> {
  if (await runBatch()) return;
  const container = document.getElementById('root');
  if (!container) return;
  createRoot(container).render(
    <StrictMode>
      <SettingsProvider>
        <ContextMenuProvider>
          <KeymapShortcuts>
            <EditorRoot />
          </KeymapShortcuts>
        </ContextMenuProvider>
      </SettingsProvider>
    </StrictMode>,
  );
}
