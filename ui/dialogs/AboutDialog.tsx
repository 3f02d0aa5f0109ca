import { useEffect, useState } from 'react';
import appIcon from '../../icons/32x32.png';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import { appVersion } from '../io/appVersion';
import wordmarkOnLight from '../resources/brand/wordmark.svg';
import wordmarkOnDark from '../resources/brand/wordmark-white.svg';
import styles from './AboutDialog.module.css';
import { loadLicenceList, type LicenceList } from './licenceList';

/** The open-source components with their licences, each row opened to read its text. */
export function LicenceViewer({ onClose }: { onClose: () => void }) {
  const text = useUiText();
  const [list, setList] = useState<LicenceList | null>(null);
  const [opened, setOpened] = useState<ReadonlySet<number>>(new Set());
  useEffect(() => {
    let wanted = true;
    void loadLicenceList().then((loaded) => wanted && setList(loaded));
    return () => {
      wanted = false;
    };
  }, []);
  return (
    <Dialog
      title={text['dialog.about.licenses']}
      width={560}
      onDismiss={onClose}
      footer={
        <Button variant="primary" size="sm" onClick={onClose}>
          {text['dialog.licenses.close']}
        </Button>
      }
    >
      <p>{text['dialog.licenses.intro']}</p>
      <div className={styles.licences} data-licence-list={list === null ? 'loading' : list.entries.length}>
        {list?.entries.map((entry, index) => (
          <details
            key={`${entry.name}@${entry.version}`}
            data-licence-entry={entry.name}
            onToggle={(event) => {
              const isOpen = event.currentTarget.open;
              setOpened((before) => {
                const next = new Set(before);
                if (isOpen) next.add(index);
                else next.delete(index);
                return next;
              });
            }}
          >
            <summary>
              {entry.name} {entry.version} · {entry.license}
            </summary>
            {opened.has(index) &&
              (entry.text >= 0 ? (
                <pre className={styles.licenceText}>{list.texts[entry.text]}</pre>
              ) : (
                <p>
                  {text['dialog.licenses.noText']} {entry.url === '' ? '—' : entry.url}
                </p>
              ))}
          </details>
        ))}
      </div>
    </Dialog>
  );
}

/** The about box: icon, name, version, and the way to the licence list (which it gives way to until that closes). */
export function AboutDialog({ onClose }: { onClose: () => void }) {
  const text = useUiText();
  const [showLicences, setShowLicences] = useState(false);
  if (showLicences) return <LicenceViewer onClose={() => setShowLicences(false)} />;
  return (
    <Dialog title={text['menu.app.about']} titleHidden width={280} onDismiss={onClose}>
      <div className={styles.about} data-about>
        <img src={appIcon} width={64} height={64} alt="" className={styles.icon} />
        {/* The theme shows one of the two: dark letters on light panels, light ones on dark. */}
        <img src={wordmarkOnLight} width={160} height={24} alt="Ulo Editor" className={classNames(styles.wordmark, styles.onLight)} />
        <img src={wordmarkOnDark} width={160} height={24} alt="Ulo Editor" className={classNames(styles.wordmark, styles.onDark)} />
        <span className={styles.version}>v{appVersion}</span>
        <button type="button" className={styles.link} data-open-licences onClick={() => setShowLicences(true)}>
          {text['dialog.about.licenses']}
        </button>
      </div>
    </Dialog>
  );
}
