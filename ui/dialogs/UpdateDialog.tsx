import { useEffect, useRef, useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { useUiLanguage, useUiText } from '../editor/uiLanguage';
import type { UiLanguage } from '../resources/uiTextCatalog';
import { releaseNotesBlocks } from './releaseNotes';
import { downloadProgress, isNoFeedRefusal, shellUpdateService, type UpdateService } from './updateService';

export type UpdatePhase =
  | { k: 'checking' }
  | { k: 'upToDate' }
  | { k: 'unreachable' }
  | { k: 'noFeed' }
  | { k: 'available'; version: string; body: string }
  | { k: 'downloading'; pct: number | null }
  | { k: 'ready' }
  | { k: 'failed' };

export function ReleaseNotes({ body, lang }: { body: string; lang: UiLanguage }) {
  return (
    <div data-release-notes>
      {releaseNotesBlocks(body, lang).map((block, index) =>
        block.kind === 'list' ? (
          <ul key={index}>
            {block.items.map((item, itemIndex) => (
              <li key={itemIndex}>{item}</li>
            ))}
          </ul>
        ) : (
          <p key={index}>{block.text}</p>
        ),
      )}
    </div>
  );
}

const refreshIcon = (
  <svg viewBox="0 0 16 16" width="16" height="16" fill="none" stroke="currentColor" strokeWidth="1.5" aria-hidden="true">
    <path d="M13 8a5 5 0 1 1-1.5-3.6M13 2.5v2.5h-2.5" />
  </svg>
);

export interface UpdateDialogViewProps {
  phase: UpdatePhase;
  lang: UiLanguage;
  onClose: () => void;
  onInstall: () => void;
  onRestart: () => void;
}

export function UpdateDialogView({ phase, lang, onClose, onInstall, onRestart }: UpdateDialogViewProps) {
  const text = useUiText();
  const close = (
    <Button variant="primary" size="sm" onClick={onClose}>
      {text['update.close']}
    </Button>
  );
  const footer = (() => {
    switch (phase.k) {
      case 'upToDate':
      case 'unreachable':
      case 'noFeed':
      case 'failed':
        return close;
      case 'available':
        return (
          <>
            <Button variant="secondary" size="sm" onClick={onClose}>
              {text['update.later']}
            </Button>
            <Button variant="primary" size="sm" data-update-install onClick={onInstall}>
              {text['update.install']}
            </Button>
          </>
        );
      case 'ready':
        return (
          <Button variant="primary" size="sm" onClick={onRestart}>
            {text['update.restart']}
          </Button>
        );
      default:
        return undefined;
    }
  })();
  const body = (() => {
    switch (phase.k) {
      case 'checking':
        return <p>{text['update.checking']}</p>;
      case 'upToDate':
        return <p>{text['update.upToDate']}</p>;
      case 'unreachable':
        return <p role="alert">{text['update.unreachable']}</p>;
      case 'noFeed':
        return <p>{text['update.noFeed']}</p>;
      case 'available':
        return (
          <>
            <p>{text['update.available'](phase.version)}</p>
            {phase.body.trim() !== '' && (
              <>
                <p>{text['update.notes']}</p>
                <ReleaseNotes body={phase.body} lang={lang} />
              </>
            )}
          </>
        );
      case 'downloading':
        return <p>{text['update.downloading'] + (phase.pct === null ? '' : ` ${phase.pct}%`)}</p>;
      case 'ready':
        return <p>{text['update.readyToRestart']}</p>;
      case 'failed':
        return <p role="alert">{text['update.failed']}</p>;
    }
  })();
  return (
    <Dialog title={text['update.title']} icon={refreshIcon} width={420} onDismiss={onClose} footer={footer}>
      <div data-update-phase={phase.k}>{body}</div>
    </Dialog>
  );
}

/**
 * Asks the updater for a newer version, downloads and installs it with progress, and restarts.
 * Once the dialog closed its phase stays as it was (a download under way goes on).
 */
export function UpdateDialog({ onClose, service = shellUpdateService() }: { onClose: () => void; service?: UpdateService }) {
  const lang = useUiLanguage();
  const [phase, setPhase] = useState<UpdatePhase>({ k: 'checking' });
  const open = useRef(true);
  const show = (next: UpdatePhase) => {
    if (open.current) setPhase(next);
  };
  useEffect(() => {
    open.current = true;
    if (!service.available) {
      show({ k: 'unreachable' });
    } else {
      service.check().then(
        (update) => show(update ? { k: 'available', ...update } : { k: 'upToDate' }),
        (error: unknown) => show(isNoFeedRefusal(error) ? { k: 'noFeed' } : { k: 'unreachable' }),
      );
    }
    return () => {
      open.current = false;
    };
    // One check per opening of the dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const install = () => {
    show({ k: 'downloading', pct: null });
    const progress = downloadProgress();
    service
      .downloadAndInstall((event) => show({ k: 'downloading', pct: progress(event) }))
      .then(
        () => show({ k: 'ready' }),
        () => show({ k: 'failed' }),
      );
  };
  return <UpdateDialogView phase={phase} lang={lang} onClose={onClose} onInstall={install} onRestart={() => void service.restart()} />;
}
