import { useEffect, useState } from 'react';
import { Button } from '../chrome/Button';
import { useUiText } from '../editor/uiLanguage';
import { agentInstall } from './agentInstall';
import type { AgentEngine } from './agentStatus';
import { openExternalUrl } from './openExternalUrl';
import styles from './AgentPanel.module.css';

const copiedMarkMs = 1500;
const recheckAfterSaveMs = 700;

const placeholders: Readonly<Record<AgentEngine, string>> = {
  claude: '/usr/local/bin/claude',
  codex: '/usr/local/bin/codex',
};

export interface CliMissingScreenProps {
  engine: AgentEngine;
  checking: boolean;
  path: string;
  onSetPath: (path: string) => void;
  onRefreshStatus: () => void;
  onCopyText: (text: string) => Promise<void>;
}

/** What to do when the engine's program was not found: install it, detect again, or name its path. */
export function CliMissingScreen({ engine, checking, path, onSetPath, onRefreshStatus, onCopyText }: CliMissingScreenProps) {
  const text = useUiText();
  const [copied, setCopied] = useState(false);
  const [editingPath, setEditingPath] = useState(path !== '');
  const [typedPath, setTypedPath] = useState(path);
  const { command, page } = agentInstall[engine];

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), copiedMarkMs);
    return () => clearTimeout(timer);
  }, [copied]);
  const [recheckPending, setRecheckPending] = useState(0);
  useEffect(() => {
    if (recheckPending === 0) return;
    const timer = setTimeout(onRefreshStatus, recheckAfterSaveMs);
    return () => clearTimeout(timer);
    // A new save waits again; a new callback does not.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [recheckPending]);

  const savePath = () => {
    onSetPath(typedPath.trim());
    setRecheckPending((count) => count + 1);
  };

  return (
    <div className={styles.screen} data-agent-nocli="" data-engine={engine}>
      <strong>{engine === 'claude' ? text['agent.nocliTitle'] : text['agent.codexNocliTitle']}</strong>
      <div>{engine === 'claude' ? text['agent.nocliDesc'] : text['agent.codexNocliDesc']}</div>
      <code className={styles.code}>{command}</code>
      <div className={styles.row}>
        <Button
          variant="secondary"
          size="sm"
          onClick={() => void onCopyText(command).then(() => setCopied(true), () => {})}
        >
          {copied ? text['dialog.agent.copied'] : text['dialog.agent.copy']}
        </Button>
        <Button variant="secondary" size="sm" disabled={checking} onClick={onRefreshStatus}>
          {text['agent.redetect']}
        </Button>
      </div>
      {editingPath ? (
        <div className={styles.row}>
          <input
            type="text"
            value={typedPath}
            placeholder={placeholders[engine]}
            onChange={(event) => setTypedPath(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') savePath();
            }}
          />
          <Button variant="secondary" size="sm" onClick={savePath}>
            {text['agent.pathSave']}
          </Button>
        </div>
      ) : (
        <a href="#" onClick={(event) => (event.preventDefault(), setEditingPath(true))}>
          {text['agent.setPath']}
        </a>
      )}
      <a href={page} onClick={(event) => (event.preventDefault(), openExternalUrl(page))}>
        {text['agent.openInstall']}
      </a>
    </div>
  );
}

const loginHints: Readonly<Record<AgentEngine, string>> = { claude: '$ claude', codex: '$ codex' };

export function LoginNeededScreen({
  engine,
  checking,
  onRefreshStatus,
}: {
  engine: AgentEngine;
  checking: boolean;
  onRefreshStatus: () => void;
}) {
  const text = useUiText();
  return (
    <div className={styles.screen} data-agent-nologin="" data-engine={engine}>
      <strong>{text['agent.nologinTitle']}</strong>
      <div>{text['agent.nologinDesc']}</div>
      <code className={styles.code}>{loginHints[engine]}</code>
      <div className={styles.row}>
        <Button variant="secondary" size="sm" disabled={checking} onClick={onRefreshStatus}>
          {text['agent.recheck']}
        </Button>
      </div>
    </div>
  );
}
